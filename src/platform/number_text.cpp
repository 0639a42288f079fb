/*
 * Formats numbers for the entry fields with the decimals and decimal separator of the shared
 * number format.
 */
#include "platform/number_text.h"

#include "record-store/number_format.h"

namespace tallymoor {

QString amountText(double value) {
  const NumberFormat& format = numberFormat();
  return QString::number(value, 'f', format.decimals).replace('.', format.decimalSeparator);
}

QString rateText(double value) {
  // 'g' drops trailing zeros, so 7.50 shows as 7.5 before the separator is swapped.
  return QString::number(value, 'g', 12).replace('.', numberFormat().decimalSeparator);
}

}  // namespace tallymoor
