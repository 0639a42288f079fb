/*
 * Learns where a record's fields lie by running the record's own decoder on a zeroed buffer of its
 * size while a LayoutRecorder notes each field it reads. The stored bytes are then checked against
 * that layout without decoding a record.
 */
#include "records/record_layout.h"

#include "records/amount_limit.h"

namespace tallymoor {
namespace {

// Adds each text read (length-byte offset and capacity) and each double's offset to the layout, in
// the decoder's read order.
class LayoutRecorder : public FieldObserver {
 public:
  explicit LayoutRecorder(RecordLayout& layout) : layout_(layout) {}
  void text(std::size_t offset, std::size_t capacity) override {
    layout_.texts.push_back({offset, capacity});
  }
  void number(std::size_t offset) override { layout_.amounts.push_back(offset); }

 private:
  RecordLayout& layout_;
};

}  // namespace

RecordLayout learnLayout(std::size_t size, void (*decode)(const Bytes&)) {
  RecordLayout layout;
  layout.size = size;
  LayoutRecorder recorder(layout);
  {
    ObservedFieldReads observed(recorder);
    // The decoded values are thrown away; only the offsets the decoder reads are kept.
    decode(Bytes(size, 0));
  }
  return layout;
}

std::optional<std::size_t> firstUnstorableAmount(std::span<const std::uint8_t> record,
                                                 const RecordLayout& layout) {
  const ByteReader reader(record);
  for (std::size_t offset : layout.amounts)
    if (!isStorableAmount(reader.f64(offset))) return offset;
  return std::nullopt;
}

std::vector<TextField> overlongTexts(std::span<const std::uint8_t> record,
                                     const RecordLayout& layout) {
  std::vector<TextField> found;
  const ByteReader reader(record);
  for (const TextField& field : layout.texts)
    if (reader.u8(field.offset) > field.capacity) found.push_back(field);
  return found;
}

}  // namespace tallymoor
