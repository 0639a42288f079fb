#pragma once
// An entry field that only ever holds what a filter keeps of its text (the integer and
// decimal filters of the record store), applied on every change; the cursor stays where
// the typing put it.

#include <QLineEdit>
#include <string>

namespace tallymoor {

using TextFilter = void (*)(std::string& text);

void filterTyping(QLineEdit* field, TextFilter filter);

// The decimal filter with the system decimals.
void decimalTextFilter(std::string& text);

}  // namespace tallymoor
