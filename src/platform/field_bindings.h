#pragma once
// Entry fields bound to text members of a record: the binding table the list forms and the
// record forms share, with the code that fills the fields, reads them back and gives each
// its stored length.

#include <QLineEdit>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/record_text.h"

namespace tallymoor {

// An entry field bound to a text member of the row, with the member's stored length.
template <typename Row>
struct FieldBinding {
  const char* control;
  std::string Row::*member;
  int maxLength = 0;  // 0: no limit (a display field)
};

// The control `name` of `form`; a table that names a control the form lacks is a fault of
// the program, not of the user.
template <typename Control>
Control* boundControl(const QWidget& form, const char* name) {
  auto* found = form.findChild<Control*>(name);
  if (!found) throw std::logic_error(std::string("no bound control ") + name);
  return found;
}

// The stored text as the field shows it.
inline void showBoundText(QLineEdit& field, const std::string& text) {
  field.setText(fromRecordText(text));
}

// The field's text as stored, cut to `maxLength` (0: not cut).
inline std::string readBoundText(const QString& text, int maxLength) {
  std::string stored = toRecordText(text);
  if (maxLength > 0 && stored.size() > static_cast<std::size_t>(maxLength))
    stored.resize(static_cast<std::size_t>(maxLength));
  return stored;
}

// The bound entry fields show `row`.
template <typename Row>
void showBoundFields(const QWidget& form, const std::vector<FieldBinding<Row>>& bindings,
                     const Row& row) {
  for (const FieldBinding<Row>& binding : bindings)
    showBoundText(*boundControl<QLineEdit>(form, binding.control), row.*binding.member);
}

// The bound entry fields' texts into `row`.
template <typename Row>
void readBoundFields(const QWidget& form, const std::vector<FieldBinding<Row>>& bindings,
                     Row& row) {
  for (const FieldBinding<Row>& binding : bindings)
    row.*binding.member =
        readBoundText(boundControl<QLineEdit>(form, binding.control)->text(), binding.maxLength);
}

// Each bound field takes its member's stored length.
template <typename Row>
void limitBoundFields(const QWidget& form, const std::vector<FieldBinding<Row>>& bindings) {
  for (const FieldBinding<Row>& binding : bindings)
    if (binding.maxLength > 0)
      boundControl<QLineEdit>(form, binding.control)->setMaxLength(binding.maxLength);
}

}  // namespace tallymoor
