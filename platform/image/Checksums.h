// The checksums of the PNG format: the CRC-32 of each chunk and the Adler-32 of the zlib
// stream, shared by the decoder here and the stored encoder.
#pragma once

#include <cstddef>
#include <cstdint>

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
