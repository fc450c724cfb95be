# The program's version, which the project, its packages and the names of
# its downloads take from here.
set(VELMORA_VERSION 1.0.0)
