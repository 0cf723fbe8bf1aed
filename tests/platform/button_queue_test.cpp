/*
 * Feeds button changes into the queue faster than they are read, and checks what successive
 * readings give back.
 */
#include "platform/button_queue.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::Pair;

// The readings that differ from the one before: their number, and buttons 0-7 as a byte.
std::vector<std::pair<int, int>> Changes(ButtonQueue& queue, int readings) {
  std::vector<std::pair<int, int>> changes;
  for (int i = 0; i < readings; ++i) {
    const HostKeys before = queue.lastRead();
    if (queue.Read() != before) changes.emplace_back(i, queue.lastRead().to_ulong());
  }
  return changes;
}

TEST(ButtonQueue, ABurstIsPlayedBackInOrderAndEachStateLastsAFrame) {
  ButtonQueue queue;
  for (const auto& [button, down] :
       {std::pair{2, true}, {0, true}, {0, true}, {0, false}, {2, false}, {0, true}}) {
    queue.Change(button, down);
  }
  EXPECT_EQ(queue.held(), 1);
  // Readings give one change each, and a button keeps a state for 16 of them: button 0 goes down
  // at 1, up at 17 and down again at 33. The repeated press adds nothing.
  EXPECT_THAT(Changes(queue, 100),
              ElementsAre(Pair(0, 4), Pair(1, 5), Pair(17, 4), Pair(18, 0), Pair(33, 1)));
}

TEST(ButtonQueue, WhatNobodyReadsIsBoundedAndEndsInTheTrueState) {
  ButtonQueue queue;
  // The last of the 5001 changes has an even index, so button 3 ends up down, which reads as 8.
  for (int i = 0; i <= 5000; ++i) queue.Change(3, i % 2 == 0);
  EXPECT_EQ(Changes(queue, 100'000).size(), ButtonQueue::kCapacity);
  EXPECT_EQ(queue.lastRead(), 8);
}

}  // namespace
