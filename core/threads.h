#pragma once
// Short parallel steps (reading, scoring, writing a list): a few threads made for one step
// and joined at its end. The scenario engine keeps workers of its own.

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/processors.h"

namespace core {

using platform::FirstProcessorOf;
using platform::UsableProcessors;

// Threads such a step may use: the usable processors, at most eight.
inline int StepThreads() { return std::clamp(UsableProcessors(), 1, 8); }

// body(t) for t = 0..threads - 1: t = 0 on this thread, the others on threads of their own.
// Returns once every one has.
template <typename Body>
void RunOnThreads(int threads, const Body& body) {
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back([&body, t] { body(t); });
  body(0);
  for (std::thread& helper : helpers) helper.join();
}

// step(i) for i = 0..count - 1, each taken by the first of `threads` threads to be free.
template <typename Step>
void RunShared(int threads, int count, const Step& step) {
  std::atomic<int> next = 0;
  RunOnThreads(std::clamp(threads, 1, std::max(count, 1)), [&](int) {
    for (int i = next++; i < count; i = next++) step(i);
  });
}

}  // namespace core
