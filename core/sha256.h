// SPDX-License-Identifier: GPL-3.0-or-later
// SHA-256 digests (OpenSSL's libcrypto) and the hex text of digests and seeds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavelko {

using Digest = std::array<std::uint8_t, 32>;

// The SHA-256 digest of the bytes.
Digest sha256(std::string_view bytes);

// Two lowercase hex digits a byte, in order.
std::string hextext(std::span<const std::uint8_t> bytes);

// The 32 bytes of a text of exactly 64 hex digits (either case); nothing for
// any other text.
std::optional<Digest> parsehex32(std::string_view text);

} // namespace tavelko
