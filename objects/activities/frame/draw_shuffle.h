#pragma once
// The random order used by the activities and the games: a random remaining element is drawn
// until none is left. Draws come from the engine's one random source, so a seeded driver run
// repeats its orders and the product gets a new order at every build.
#include <cmath>
#include <cstddef>
#include <vector>

namespace quorvel {

// Uniform in [0, 1) from the application's random source.
double drawRandom();

// A position in [0, n) from r in [0, 1); n must be above 0.
inline size_t drawIndex(double r, size_t n) {
  size_t i = size_t(std::floor(r * double(n)));
  return i < n ? i : n - 1;  // r * n may round up to n for r just below 1
}

// Draws k elements (k is cut to the source's length) into a new list and leaves the others
// in the source, in their order.
template <class T>
std::vector<T> drawShuffle(std::vector<T>& source, size_t k) {
  std::vector<T> out;
  if (k > source.size()) k = source.size();
  out.reserve(k);
  while (out.size() < k) {
    const size_t i = drawIndex(drawRandom(), source.size());
    out.push_back(std::move(source[i]));
    source.erase(source.begin() + std::ptrdiff_t(i));
  }
  return out;
}

// Every element in random order; the source is left empty.
template <class T>
std::vector<T> drawShuffle(std::vector<T>& source) {
  return drawShuffle(source, source.size());
}

}  // namespace quorvel
