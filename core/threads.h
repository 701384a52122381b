#pragma once
// Short parallel steps (reading, scoring, writing a list): a few threads made for one step
// and joined at its end. The scenario engine keeps workers of its own.
#include <algorithm>
#include <thread>
#include <vector>

namespace core {

// Threads such a step may use: the processor count, at most eight.
inline int StepThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

// body(t) for t = 0..threads - 1: t = 0 on this thread, the others on threads of their own.
// Returns once every one has.
template <typename Body>
void RunOnThreads(int threads, const Body& body) {
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back([&body, t] { body(t); });
  body(0);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace core
