#pragma once
// The base of the forms that edit one record: a table of field bindings says which control
// shows which member of the record, as what kind of value and in what stored length. From
// it the form fills its controls from the record, builds the record from its controls and
// limits its entry fields. A member is named by a member pointer or by an accessor that
// takes the record and returns the member (`[](auto& r) -> auto& { return r.rates[0]; }`).

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <charconv>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/field_bindings.h"
#include "platform/form.h"
#include "record-store/conversions.h"

namespace tallymoor {

// What a bound control shows of its member.
enum class FieldKind {
  Text,     // a text member in an entry field or an editable list
  Integer,  // a whole number in an entry field
  Amount,   // a decimal number in an entry field
  Flag,     // a member with an on and an off value, in a check box
  Choice,   // a member holding one of a list's values, in a list of those values
};

// Whether the record is read back from the control, or only shown in it.
enum class FieldUse { Edited, ShownOnly };

// The bound control as the kind of control its binding needs; another kind is a fault of
// the program.
template <typename Control>
Control& controlAs(QWidget& widget) {
  auto* control = qobject_cast<Control*>(&widget);
  if (!control)
    throw std::logic_error("bound control " + widget.objectName().toStdString() +
                           " is of another kind");
  return *control;
}
template <typename Control>
const Control& controlAs(const QWidget& widget) {
  return controlAs<Control>(const_cast<QWidget&>(widget));
}

template <typename Record>
struct RecordFieldBinding {
  const char* control;
  FieldKind kind;
  int maxLength = 0;  // 0: no limit
  std::function<void(QWidget& control, const Record& record)> show;
  // Throws ConversionError when the control's text is no value of the kind; empty for a
  // control that is only shown.
  std::function<void(const QWidget& control, Record& record)> read;
};

template <typename Record>
using RecordFieldTable = std::vector<RecordFieldBinding<Record>>;

// A text member; the text read is cut to `maxLength`. In an editable list it is the list's
// edit text.
template <typename Record, typename Member>
RecordFieldBinding<Record> textField(const char* control, Member member, int maxLength,
                                     FieldUse use = FieldUse::Edited) {
  RecordFieldBinding<Record> binding{control, FieldKind::Text, maxLength, {}, {}};
  binding.show = [member](QWidget& widget, const Record& record) {
    const std::string& text = std::invoke(member, record);
    if (auto* list = qobject_cast<QComboBox*>(&widget)) {
      // Filling is no typing: the list's change handlers stay quiet.
      QSignalBlocker quiet(list);
      list->setEditText(fromRecordText(text));
    } else {
      showBoundText(controlAs<QLineEdit>(widget), text);
    }
  };
  if (use == FieldUse::Edited)
    binding.read = [member, maxLength](const QWidget& widget, Record& record) {
      const auto* list = qobject_cast<const QComboBox*>(&widget);
      std::invoke(member, record) = readBoundText(
          list ? list->currentText() : controlAs<QLineEdit>(widget).text(), maxLength);
    };
  return binding;
}

// What an integer field left empty reads as.
enum class EmptyInteger { IsError, IsZero };

// A whole number; a text that is none is a ConversionError.
template <typename Record, typename Member>
RecordFieldBinding<Record> integerField(const char* control, Member member, int maxLength,
                                        EmptyInteger empty = EmptyInteger::IsError) {
  using Value = std::remove_cvref_t<decltype(std::invoke(member, std::declval<Record&>()))>;
  RecordFieldBinding<Record> binding{control, FieldKind::Integer, maxLength, {}, {}};
  binding.show = [member](QWidget& widget, const Record& record) {
    controlAs<QLineEdit>(widget).setText(QString::number(std::invoke(member, record)));
  };
  binding.read = [member, empty](const QWidget& widget, Record& record) {
    const std::string text = toRecordText(controlAs<QLineEdit>(widget).text());
    if (text.empty() && empty == EmptyInteger::IsZero) {
      std::invoke(member, record) = Value{};
      return;
    }
    Value value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
      throw ConversionError("'" + text + "' is not a valid integer value");
    std::invoke(member, record) = value;
  };
  return binding;
}

// When an amount's text is read back: always, or only when it was changed since it was
// shown, so that a value the display rounds (cents shown with 0 decimals) keeps its stored
// digits. The latter needs the record read into to be the one shown.
enum class AmountRead { Always, WhenChanged };

// A decimal number, shown by `format` and read as the record store reads an amount: a
// text that is none is a ConversionError.
template <typename Record, typename Member>
RecordFieldBinding<Record> amountField(const char* control, Member member, int maxLength,
                                       std::function<QString(double)> format,
                                       AmountRead when = AmountRead::Always) {
  static constexpr const char* kShownText = "shownAmountText";
  RecordFieldBinding<Record> binding{control, FieldKind::Amount, maxLength, {}, {}};
  binding.show = [member, format](QWidget& widget, const Record& record) {
    QLineEdit& field = controlAs<QLineEdit>(widget);
    field.setText(format(std::invoke(member, record)));
    // As the field holds it, after any typing filter.
    widget.setProperty(kShownText, field.text());
  };
  binding.read = [member, when](const QWidget& widget, Record& record) {
    const QString text = controlAs<QLineEdit>(widget).text();
    if (when == AmountRead::WhenChanged && widget.property(kShownText).toString() == text &&
        widget.property(kShownText).isValid())
      return;
    std::invoke(member, record) = ParseAmount(toRecordText(text));
  };
  return binding;
}

// A member that is `on` when the box is checked and `off` when not; shown checked only for
// `on`.
template <typename Record, typename Member, typename Value = bool>
RecordFieldBinding<Record> flagField(const char* control, Member member, Value on = true,
                                     Value off = false) {
  RecordFieldBinding<Record> binding{control, FieldKind::Flag, 0, {}, {}};
  binding.show = [member, on](QWidget& widget, const Record& record) {
    controlAs<QAbstractButton>(widget).setChecked(std::invoke(member, record) == on);
  };
  binding.read = [member, on, off](const QWidget& widget, Record& record) {
    std::invoke(member, record) = controlAs<QAbstractButton>(widget).isChecked() ? on : off;
  };
  return binding;
}

// A member holding one of `values`, the entries of the list in the same order. A value
// that is none of them shows as entry `fallback` (-1: no entry); no entry reads as the
// member's empty value.
template <typename Record, typename Member, typename Value>
RecordFieldBinding<Record> choiceField(const char* control, Member member,
                                       std::vector<Value> values, int fallback = -1) {
  RecordFieldBinding<Record> binding{control, FieldKind::Choice, 0, {}, {}};
  binding.show = [member, values, fallback](QWidget& widget, const Record& record) {
    auto found = std::find(values.begin(), values.end(), std::invoke(member, record));
    controlAs<QComboBox>(widget).setCurrentIndex(
        found == values.end() ? fallback : static_cast<int>(found - values.begin()));
  };
  binding.read = [member, values](const QWidget& widget, Record& record) {
    const int index = controlAs<QComboBox>(widget).currentIndex();
    std::invoke(member, record) = index >= 0 && index < static_cast<int>(values.size())
                                      ? values[static_cast<std::size_t>(index)]
                                      : Value{};
  };
  return binding;
}

class RecordForm : public Form {
  Q_OBJECT
 public:
  using Form::Form;

 protected:
  // The bound controls show `record`.
  template <typename Record>
  void showRecord(const RecordFieldTable<Record>& table, const Record& record);
  // `record` with the bound controls' values in place of its members. Every control is read
  // before the result is given: a text that does not convert throws ConversionError, and
  // nothing outside has changed.
  template <typename Record>
  Record recordFromControls(const RecordFieldTable<Record>& table, Record record) const;
  // Each bound entry field takes its member's stored length.
  template <typename Record>
  void limitControls(const RecordFieldTable<Record>& table) const;
};

template <typename Record>
void RecordForm::showRecord(const RecordFieldTable<Record>& table, const Record& record) {
  for (const RecordFieldBinding<Record>& binding : table)
    binding.show(*boundControl<QWidget>(*this, binding.control), record);
}

template <typename Record>
Record RecordForm::recordFromControls(const RecordFieldTable<Record>& table, Record record) const {
  for (const RecordFieldBinding<Record>& binding : table)
    if (binding.read) binding.read(*boundControl<QWidget>(*this, binding.control), record);
  return record;
}

template <typename Record>
void RecordForm::limitControls(const RecordFieldTable<Record>& table) const {
  for (const RecordFieldBinding<Record>& binding : table)
    if (binding.maxLength > 0)
      if (auto* edit = qobject_cast<QLineEdit*>(boundControl<QWidget>(*this, binding.control)))
        edit->setMaxLength(binding.maxLength);
}

}  // namespace tallymoor
