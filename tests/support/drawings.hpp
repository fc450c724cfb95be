// Reading back what the drawings of a vector showed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "sorting/vecteur.hpp"
#include "support/fakes.hpp"

namespace velmora::testing {

/// The elements of every element line (" [", fields, "]") in `output`, in order.
inline std::vector<std::vector<int>> drawings(const std::string& output) {
  std::vector<std::vector<int>> found;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(" [", 0) != 0 || line.back() != ']') continue;
    std::istringstream fields(line.substr(2, line.size() - 3));
    std::vector<int> elements;
    for (int v = 0; fields >> v;) elements.push_back(v);
    found.push_back(elements);
  }
  return found;
}

/// A vector of `values`, its storage from `sys`.
inline t_vecteur vecteur_de(platform& sys, std::span<const int> values) {
  t_vecteur v(sys, static_cast<std::int64_t>(values.size()));
  std::int64_t i = v.premier();
  for (const int value : values) v[i++] = t_element(value);
  return v;
}

inline t_vecteur vecteur_de(platform& sys, std::initializer_list<int> values) {
  return vecteur_de(sys, std::span<const int>(values.begin(), values.size()));
}

inline std::vector<int> elements(const t_vecteur& v) {
  std::vector<int> all;
  for (std::int64_t i = v.premier(); i <= v.dernier(); ++i) {
    all.push_back(static_cast<int>(v[i].value()));
  }
  return all;
}

/// The `n` elements the program's fill gives after a reset with `initiateur`.
inline std::vector<int> random_elements(std::int64_t n, std::int32_t initiateur) {
  fake_platform mem;
  generateur gen;
  reinitialiser(gen, initiateur);
  t_vecteur v(mem, n);
  remplir_vecteur(gen, program_scale, v);
  return elements(v);
}

}  // namespace velmora::testing
