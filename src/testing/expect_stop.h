#ifndef NETLOOM_TESTING_EXPECT_STOP_H_
#define NETLOOM_TESTING_EXPECT_STOP_H_

#include <gtest/gtest.h>

#include "base/run_end.h"

namespace netloom {

/// The error number a call stops the run with, or 0 when it returns.
template <typename Call>
int errorNumberOf(Call call) {
  try {
    call();
  } catch (const ErrorStop& stop) {
    return static_cast<int>(stop.number);
  }
  return 0;
}

}  // namespace netloom

#endif  // NETLOOM_TESTING_EXPECT_STOP_H_
