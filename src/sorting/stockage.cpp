#include "sorting/stockage.hpp"

#if defined(_WIN32)
#include <cstdlib>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace velmora {

#if defined(_WIN32)

std::int32_t* obtenir_stockage(std::size_t count) noexcept {
  return static_cast<std::int32_t*>(std::calloc(count, sizeof(std::int32_t)));
}

void liberer_stockage(std::int32_t* elements, std::size_t) noexcept { std::free(elements); }

#else

namespace {

// Huge pages are 2 MiB on the platforms this runs on; a region aligned to
// them can be backed by them whole, which saves most of the page faults of
// the first pass over a long vector.
constexpr std::size_t huge_page = std::size_t{2} << 20U;

void* map(std::size_t size) {
  void* region = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return region == MAP_FAILED ? nullptr : region;
}

// Maps `size` bytes at a huge-page boundary: maps one huge page more, then
// gives back what lies before the boundary and after the end.
void* map_aligned(std::size_t size) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t kept = (size + page - 1) / page * page;
  auto* region = static_cast<char*>(map(kept + huge_page));
  if (region == nullptr) return nullptr;
  const auto misalignment = reinterpret_cast<std::uintptr_t>(region) % huge_page;
  const std::size_t before = misalignment == 0 ? 0 : huge_page - misalignment;
  char* elements = region + before;
  if (before > 0) ::munmap(region, before);
  ::munmap(elements + kept, huge_page - before);
#if defined(MADV_HUGEPAGE) && !defined(VELMORA_NO_HUGE_PAGES)
  // Whole huge pages only: the tail stays in small pages, so the memory held
  // is the vector's own size. Systems without the advice still get the
  // alignment, which costs nothing.
  ::madvise(elements, kept / huge_page * huge_page, MADV_HUGEPAGE);
#endif
  return elements;
}

}  // namespace

std::int32_t* obtenir_stockage(std::size_t count) noexcept {
  const std::size_t size = count * sizeof(std::int32_t);
  return static_cast<std::int32_t*>(size >= huge_page ? map_aligned(size) : map(size));
}

void liberer_stockage(std::int32_t* elements, std::size_t count) noexcept {
  if (elements != nullptr) ::munmap(elements, count * sizeof(std::int32_t));
}

#endif

}  // namespace velmora
