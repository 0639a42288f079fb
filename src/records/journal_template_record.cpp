/*
 * Stores a name followed by eight journal lines at a 392-byte stride from offset 48, which fills
 * exactly 3184 bytes.
 */
#include "records/journal_template_record.h"

namespace tallymoor {

JournalTemplateRecord JournalTemplateRecord::decode(const Bytes& bytes) {
  ByteReader r(bytes);
  JournalTemplateRecord t;
  t.name = r.text(0, kNameWidth);
  // Each row is decoded from its own copied bytes, so an installed observer sees offsets relative
  // to the row, not to the template.
  for (std::size_t i = 0; i < kRowCount; ++i)
    t.rows[i] = JournalLineRecord::decode(
        r.raw(kFirstRowOffset + i * JournalLineRecord::kSize, JournalLineRecord::kSize));
  return t;
}

Bytes JournalTemplateRecord::encode() const {
  ByteWriter w(kSize);
  w.text(0, kNameWidth, name);
  for (std::size_t i = 0; i < kRowCount; ++i)
    w.raw(kFirstRowOffset + i * JournalLineRecord::kSize, rows[i].encode());
  return std::move(w).bytes();
}

}  // namespace tallymoor
