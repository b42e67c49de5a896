// Words for the values no finite number is (infinity and NaN), as database
// servers and script hosts spell them. No cell holds such a value; where one
// arrives from outside, its word (or the source's own text) stands for it.
// Includes nothing of the system's value types, so code beside a platform's
// own headers (the ODBC calls) can use it.
#pragma once

// "Infinity", "-Infinity" or "NaN"; NULL for a finite value.
const char* NonFiniteNumberWord(double value);
// Reads a whole text that names such a value: an optional sign, then "inf",
// "infinity" or "nan" in any case, nothing before or after. False, value
// untouched, for any other text.
bool ReadNonFiniteNumberWord(const char* str, double& value);
