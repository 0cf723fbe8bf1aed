// The tracks of an MSA image, each either as it is or run-length packed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Fills `image`, a whole number of tracks, from the records that follow the file's header. False
// if a record overruns its track or the records run out.
bool Msa_DecodeTracks(std::span<const uint8_t> records, size_t trackSize, std::span<uint8_t> image);
