// The zlib stream's inflate (stored, fixed and dynamic Huffman blocks, the Adler-32 checked),
// for the PNG decoder. Portable, no window system; the output is bounded by what the caller
// expects, so a small file can never make a large allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Inflates the zlib stream into 'out', which ends up exactly 'expected' bytes long. Empty on
// success, otherwise the reason in words: a damaged stream, a wrong checksum, too little data,
// or more than 'expected' bytes.
std::string InflateZlib(std::span<const std::uint8_t> stream, std::size_t expected,
                        std::vector<std::uint8_t>& out);
