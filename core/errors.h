// SPDX-License-Identifier: GPL-3.0-or-later
// Failures that end the running handler and are shown in the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace tavelko {

// Base of every failure of our own; what() is the exact text the error box shows
// (before its closing full stop).
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not the number or integer it should be, or a number beyond range.
class ConversionError : public Failure {
public:
    using Failure::Failure;
};

} // namespace tavelko
