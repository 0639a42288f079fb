#pragma once
// Amounts are doubles on disk. Every layer compares, totals and balances them as Money: a
// whole number of units of 0.0001, the finest the system decimals (0 to 4) can show, each
// stored double rounded once. So 0.10 + 0.20 is 0.30 exactly, and what balances at one
// precision balances when shown at any other.

#include <cmath>
#include <compare>
#include <cstdint>

namespace tallymoor {

class Money {
 public:
  static constexpr std::int64_t kUnitsPerWhole = 10000;
  // The largest magnitude an amount may have: far beyond any booking, far below where a
  // total of a million of them stops fitting 64 bits.
  static constexpr double kLargestAmount = 1e13;

  constexpr Money() = default;
  static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
  // A stored amount, rounded once to 0.0001 (half away from zero). Only for amounts that
  // are storable(); anything else is refused before it gets here.
  static Money of(double amount) { return Money(std::llround(amount * kUnitsPerWhole)); }
  // A finite amount within kLargestAmount: one a record may hold and a total may count.
  static bool storable(double amount) {
    return std::isfinite(amount) && std::fabs(amount) < kLargestAmount;
  }

  constexpr std::int64_t units() const { return units_; }
  // The double to store.
  double toDouble() const { return static_cast<double>(units_) / kUnitsPerWhole; }
  // Rounded to `decimals` (0 to 4), half away from zero, in whole units: no second rounding
  // through a double.
  Money roundedTo(int decimals) const;
  // Rounded to the system decimals: what an amount the program computes is stored as.
  Money rounded() const;

  constexpr bool isZero() const { return units_ == 0; }
  constexpr Money abs() const { return Money(units_ < 0 ? -units_ : units_); }
  constexpr Money operator-() const { return Money(-units_); }
  constexpr Money operator+(Money other) const { return Money(units_ + other.units_); }
  constexpr Money operator-(Money other) const { return Money(units_ - other.units_); }
  constexpr Money& operator+=(Money other) {
    units_ += other.units_;
    return *this;
  }
  constexpr Money& operator-=(Money other) {
    units_ -= other.units_;
    return *this;
  }
  constexpr auto operator<=>(const Money&) const = default;

 private:
  constexpr explicit Money(std::int64_t units) : units_(units) {}
  std::int64_t units_ = 0;
};

// `amount` rounded to the system decimals, as a double to store: for amounts the program
// computes (VAT, discounts, results, settlements).
inline double roundedAmount(double amount) { return Money::of(amount).rounded().toDouble(); }

// Two stored amounts that are the same Money.
inline bool sameAmount(double a, double b) { return Money::of(a) == Money::of(b); }

}  // namespace tallymoor
