/*
 * Implements the little-endian readers and writers over a span or a zero-filled buffer, plus the
 * per-thread observer hook. Every multi-byte read goes through ByteReader::u8 and every write
 * through ByteWriter::u8, so the out-of-range rule lives in those two functions alone. Only text
 * and f64 report to the installed observer.
 */
#include "records/byte_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tallymoor {
namespace {

// There is one per thread, so decoders running on other threads are neither seen nor affected.
thread_local FieldObserver* fieldObserver = nullptr;

}  // namespace

// Saves the observer already installed, so that nested scopes restore it in the reverse order of
// their construction.
ObservedFieldReads::ObservedFieldReads(FieldObserver& observer) : previous_(fieldObserver) {
  fieldObserver = &observer;
}

ObservedFieldReads::~ObservedFieldReads() { fieldObserver = previous_; }

std::uint8_t ByteReader::u8(std::size_t offset) const {
  return offset < bytes_.size() ? bytes_[offset] : 0;
}

std::int16_t ByteReader::i16(std::size_t offset) const {
  // The low byte comes first. Bytes FF FF combine to 0xFFFF, which the cast turns into -1.
  return static_cast<std::int16_t>(u8(offset) | (u8(offset + 1) << 8));
}

std::int32_t ByteReader::i32(std::size_t offset) const {
  std::uint32_t v = 0;
  // Starts from the highest byte and shifts each lower one in, so bytes 01 00 00 00 give 1.
  for (int i = 3; i >= 0; --i) v = (v << 8) | u8(offset + i);
  return static_cast<std::int32_t>(v);
}

double ByteReader::f64(std::size_t offset) const {
  if (fieldObserver) fieldObserver->number(offset);
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | u8(offset + i);
  return std::bit_cast<double>(v);
}

std::string ByteReader::text(std::size_t offset, std::size_t capacity) const {
  // The report comes before the bounds check, so a field past the end of a short record is still
  // observed.
  if (fieldObserver) fieldObserver->text(offset, capacity);
  // This check also keeps size - offset - 1 below from wrapping. For example, size 10, offset 5,
  // length byte 20 and capacity 8 give min(20, 8, 4) = 4.
  if (offset >= bytes_.size()) return {};
  // Never past the end of the record, whatever the length byte claims.
  std::size_t length = std::min({std::size_t{u8(offset)}, capacity, bytes_.size() - offset - 1});
  std::string result;
  result.reserve(length);
  for (std::size_t i = 0; i < length; ++i) result.push_back(static_cast<char>(u8(offset + 1 + i)));
  return result;
}

Bytes ByteReader::raw(std::size_t offset, std::size_t width) const {
  Bytes result(width, 0);
  for (std::size_t i = 0; i < width; ++i) result[i] = u8(offset + i);
  return result;
}

void ByteWriter::u8(std::size_t offset, std::uint8_t value) {
  // Writes outside the buffer are dropped silently, so every multi-byte write is clipped at the
  // end of the record.
  if (offset < bytes_.size()) bytes_[offset] = value;
}

void ByteWriter::i16(std::size_t offset, std::int16_t value) {
  auto v = static_cast<std::uint16_t>(value);
  u8(offset, v & 0xff);
  u8(offset + 1, v >> 8);
}

void ByteWriter::i32(std::size_t offset, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) u8(offset + i, (v >> (8 * i)) & 0xff);
}

void ByteWriter::f64(std::size_t offset, double value) {
  auto v = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) u8(offset + i, (v >> (8 * i)) & 0xff);
}

void ByteWriter::text(std::size_t offset, std::size_t capacity, std::string_view value) {
  // The cap of 255 is the most a single length byte holds. All capacity bytes after the length
  // byte are rewritten, and the ones past the text become zero.
  std::size_t length = std::min({value.size(), capacity, std::size_t{255}});
  u8(offset, static_cast<std::uint8_t>(length));
  for (std::size_t i = 0; i < capacity; ++i)
    u8(offset + 1 + i, i < length ? static_cast<std::uint8_t>(value[i]) : 0);
}

void ByteWriter::raw(std::size_t offset, std::span<const std::uint8_t> value) {
  for (std::size_t i = 0; i < value.size(); ++i) u8(offset + i, value[i]);
}

std::string_view textView(std::span<const std::uint8_t> bytes, std::size_t offset,
                          std::size_t capacity) {
  // Clips the same way as ByteReader::text, but makes no observer call and no copy. The view is
  // valid only while `bytes` lives.
  if (offset >= bytes.size()) return {};
  const std::size_t length =
      std::min<std::size_t>({bytes[offset], capacity, bytes.size() - offset - 1});
  return {reinterpret_cast<const char*>(bytes.data()) + offset + 1, length};
}

}  // namespace tallymoor
