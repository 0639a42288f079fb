#pragma once
// Typed text to numbers and dates and back, as every form uses them. Texts are Windows-1252
// bytes. The separators and the system's decimals, currency symbol and amount format come
// from numberFormat().

#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "record-store/money.h"

namespace tallymoor {

// A text that is no number or no date: ends the current action with this message.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A typed amount that is a number but beyond what the books can hold.
class AmountRangeError : public ConversionError {
 public:
  using ConversionError::ConversionError;
};

using Date = std::chrono::year_month_day;

// An amount typed with a decimal comma or point, perhaps after a currency symbol; the
// locale's thousands separator is ignored. Throws ConversionError ("1-2", "-"), and
// AmountRangeError for an amount beyond Money::kLargestAmount.
double ParseAmount(std::string_view text);
// The amount for right-aligned columns, with the currency symbol. `decimals` -1 means the
// system decimals; grouping 'Y' adds thousands separators.
std::string FormatAmount(double value, int decimals = -1, char grouping = 'N');
// The text parsed and formatted again with the system decimals and grouping.
void NormalizeAmountText(std::string& text);
// The amount without padding or currency symbol, with the system's decimals and separators
// ('Y' groups thousands): the digits written straight from the units, rounded half away
// from zero where fewer than four decimals show.
std::string FormatMoney(Money amount, char grouping = 'N');
// The amount for a sentence: the system's decimals, or more (up to four) where the units need
// them, so that a message never hides a difference the display rounds away.
std::string FormatMoneyExact(Money amount);

// YYYYMMDD.
std::string DateToText(Date date);
// `date` moved by `days` (negative: back).
inline Date addDays(Date date, int days) {
  return Date{std::chrono::sys_days(date) + std::chrono::days(days)};
}

// Throws ConversionError for a text that is not a valid date.
Date TextToDate(std::string_view text);
// Eight digits forming a date from 1990 to 2200.
bool IsValidDateText(std::string_view text);
// The date text `date` (YYYYMMDD) moved by `days`; a text that is no valid date stays as it
// is.
std::string shiftDateText(std::string_view date, int days);

// 1-based start of the last occurrence of `search` in `text`; 0 if none.
int LastPos(std::string_view search, std::string_view text);

// Keeps the digits and a '-' in the first position.
void IntegerFieldFilter(std::string& text);
// Reduces the text to a decimal number with at most the system decimals; leaves it as it
// is when `suppress` is set.
void DecimalFieldFilter(std::string& text, bool suppress);

// Today's date.
Date today();
// The current date and time as "dd-mm-yyyy hh:mm:ss": the stamp texts of the records.
std::string currentTimestamp();

}  // namespace tallymoor
