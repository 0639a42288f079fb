#pragma once
// The system decimals set for one test scope and put back when it ends.

#include "record-store/number_format.h"

namespace tallymoor::testing {

class ScopedDecimals {
 public:
  explicit ScopedDecimals(int decimals) : saved_(numberFormat()) {
    numberFormat().decimals = decimals;
  }
  ~ScopedDecimals() { numberFormat() = saved_; }
  ScopedDecimals(const ScopedDecimals&) = delete;
  ScopedDecimals& operator=(const ScopedDecimals&) = delete;

 private:
  NumberFormat saved_;
};

}  // namespace tallymoor::testing
