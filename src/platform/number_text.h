#pragma once
// Numbers as the entry fields show them: in the system's decimal separator, without the
// currency symbol or grouping, so that the typing filters keep them as they are.

#include <QString>

namespace tallymoor {

// An amount with the system decimals.
QString amountText(double value);
// A rate or percentage with the digits it has (up to 12 significant ones).
QString rateText(double value);

}  // namespace tallymoor
