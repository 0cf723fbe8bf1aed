// A DEFLATE decoder (RFC 1951) that takes its input in pieces of any size and hands its output on
// as it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

struct Inflater;
struct InflaterDeleter {
  void operator()(Inflater* inflater) const;
};
using InflaterHandle = std::unique_ptr<Inflater, InflaterDeleter>;

// Takes up to 32 KB of output; false fails the stream.
using InflaterOutput = std::function<bool(std::span<const uint8_t>)>;

InflaterHandle Inflater_Create(InflaterOutput output);

// Decodes as far as the input so far allows, and delivers it all before returning. False on an
// error, which is final. Input after the last block is ignored.
bool Inflater_Feed(Inflater& inflater, std::span<const uint8_t> piece);

// True if the stream ended cleanly: its last block is complete, with no byte to spare after it.
bool Inflater_Destroy(InflaterHandle inflater);
