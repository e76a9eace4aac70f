#pragma once

#include <string>

namespace shiliu {

// The text a script engine gives for a number: integers without a point or exponent
// (1080, -3), otherwise the shortest decimal that reads back to the same double (0.5),
// exponent form from 1e21 up and below 1e-6 ("1e+21", "1e-7"); "NaN", "Infinity" and
// "-Infinity" for the special values, "0" for both zeros.
std::string EcmaNumberToString(double value);

}  // namespace shiliu
