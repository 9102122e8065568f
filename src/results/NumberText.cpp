#include "results/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fast_float/fast_float.h>
#include <string>
#include <vector>

namespace zenoku {

namespace {

/// A finite value as an exact or rounded decimal: digits d0 d1 d2 … with d0 standing for
/// d0 × 10^exponent. No leading or trailing zeros; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

/// The exact decimal expansion of a finite double. Every double is m × 2^e with a whole m
/// below 2^53, so it is the whole number m × 2^e, or m × 5^−e shifted −e places to the
/// right: at most 767 significant digits, computed here in base 10^9 with no rounding at all
/// (the same digits on every platform, whatever its libraries offer).
Decimal exactDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits); // std::bit_cast, which not every library has yet
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074; // subnormals: m × 2^−1074
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    constexpr std::uint32_t kBase = 1'000'000'000;
    std::vector<std::uint32_t> limbs; // little-endian, base 10^9
    for (; m != 0; m /= kBase)
        limbs.push_back(static_cast<std::uint32_t>(m % kBase));
    // Each step multiplies by at most 5^13 or 2^30, so a limb's product and carry stay
    // below 2^64.
    const auto multiply = [&limbs](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t v = limb * factor + carry;
            limb = static_cast<std::uint32_t>(v % kBase);
            carry = v / kBase;
        }
        for (; carry != 0; carry /= kBase)
            limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
    };
    for (int left = e; left > 0; left -= 30)
        multiply(std::uint64_t{1} << std::min(left, 30));
    for (int left = -e; left > 0; left -= 13) {
        std::uint64_t power = 1;
        for (int i = 0; i < std::min(left, 13); ++i)
            power *= 5;
        multiply(power);
    }
    d.digits = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(limbs[i]);
        d.digits.append(9 - part.size(), '0');
        d.digits += part;
    }
    d.exponent = static_cast<int>(d.digits.size()) - 1 + std::min(e, 0);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

/// Rounds to the digits of power `lowestPower` and above, halves away from zero. The digits
/// are exact, so "at least half" is simply a first dropped digit of 5 or more.
void roundToPower(Decimal& d, int lowestPower) {
    if (d.digits.empty()) return;
    const long keep = static_cast<long>(d.exponent) - lowestPower + 1;
    if (keep >= static_cast<long>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Carry through trailing nines; all nines become a 1 one power higher.
        while (!d.digits.empty() && d.digits.back() == '9')
            d.digits.pop_back();
        if (d.digits.empty()) {
            d.digits.push_back('1');
            d.exponent = lowestPower + static_cast<int>(keep);
        } else {
            ++d.digits.back();
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

/// Integer part and `decimals` fraction digits of a rounded decimal (digits beyond are dropped;
/// callers have rounded already).
std::string plainText(const Decimal& d, int decimals) {
    std::string s;
    if (d.exponent >= 0) {
        for (int p = d.exponent; p >= 0; --p) {
            const int i = d.exponent - p;
            s.push_back(i < static_cast<int>(d.digits.size())
                            ? d.digits[static_cast<std::size_t>(i)]
                            : '0');
        }
    } else {
        s.push_back('0');
    }
    if (decimals > 0) {
        s.push_back('.');
        for (int p = -1; p >= -decimals; --p) {
            const int i = d.exponent - p;
            s.push_back(i >= 0 && i < static_cast<int>(d.digits.size())
                            ? d.digits[static_cast<std::size_t>(i)]
                            : '0');
        }
    }
    return s;
}

std::string nonFiniteText(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

} // namespace

std::string integerText(std::int64_t value) {
    std::array<char, 24> buffer;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    return std::string(buffer.data(), end);
}

std::string generalText(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    Decimal d = exactDecimal(value);
    if (d.digits.empty()) return "0";
    roundToPower(d, d.exponent - 14);
    std::string s;
    if (d.negative) s.push_back('-');
    // The notation follows the rounded magnitude: 9.99999999999999999E14 rounds to 1E15.
    if (d.exponent >= -4 && d.exponent < 15) {
        const int decimals = std::max(0, static_cast<int>(d.digits.size()) - 1 - d.exponent);
        s += plainText(d, decimals);
    } else {
        s.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            s.push_back('.');
            s.append(d.digits, 1, std::string::npos);
        }
        s.push_back('E');
        s += integerText(d.exponent);
    }
    return s;
}

std::string fixed2Text(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    Decimal d = exactDecimal(value);
    if (!d.digits.empty())
        // Two decimals, or five significant digits when they end above the hundredths.
        roundToPower(d, std::max(-2, d.exponent - 4));
    if (d.digits.empty()) return "0.00"; // no "-0.00" for a small negative value
    std::string s;
    if (d.negative) s.push_back('-');
    s += plainText(d, 2);
    return s;
}

std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = fast_float::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace zenoku
