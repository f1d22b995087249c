/*
 * Does exact arithmetic on fractions whose numerator and denominator are 64-bit integers. The
 * public operators copy their left operand and delegate to RationalNumberRechner, which computes
 * in 128 bits (256 for rounding), reduces, and stores the result only if it fits again. Otherwise
 * WertUngueltig is set, and that mark carries through later operations instead of an exception. A
 * valid value has a positive denominator, on which the comparisons rely, so whatever could bring a
 * negative one moves the sign into the numerator.
 */
#include "rules/RationalNumber.h"

#include <algorithm>
#include <limits>
#include <locale>
#include <sstream>

#include <boost/multiprecision/cpp_int.hpp>

namespace tarvekrules_35_0 {

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;
// Rounding multiplies a 64-bit magnitude by up to 10^37, about 2^186, which 128 bits cannot hold.
typedef boost::multiprecision::int256_t Int256;

const Int128 MIN64 = std::numeric_limits<std::int64_t>::min();
const Int128 MAX64 = std::numeric_limits<std::int64_t>::max();

const char* const UNGUELTIGER_WERT = "Ungueltiger Wert";

bool passt(Int128 v) { return v >= MIN64 && v <= MAX64; }

// Negated in unsigned arithmetic, which wraps by definition, so even the smallest Int128 yields
// its magnitude without signed overflow.
UInt128 betragU(Int128 v) { return v < 0 ? UInt128(0) - UInt128(v) : UInt128(v); }

// Stein's algorithm on one word, by trailing zeros; both arguments are not 0.
std::uint64_t ggT64(std::uint64_t a, std::uint64_t b) {
    // The twos common to both are set aside and put back at the end. After that both numbers are
    // odd whenever they are subtracted, so the difference is even and shrinks by at least one more
    // bit per round. For 12 and 18: one common two, then 3 and 9, 3 and 6, 3 and 3, giving 3 << 1
    // = 6. The loop ends before __builtin_ctzll could see a 0, for which it is undefined.
    const int zweier = __builtin_ctzll(a | b);
    a >>= __builtin_ctzll(a);
    do {
        b >>= __builtin_ctzll(b);
        if (a > b) {
            const std::uint64_t t = a;
            a = b;
            b = t;
        }
        b -= a;
    } while (b != 0);
    return a << zweier;
}

// Stein's algorithm; 0 when either argument is 0, so that a zero value
// keeps whatever denominator it has.
UInt128 ggT(UInt128 a, UInt128 b) {
    if (a == 0 || b == 0) {
        return 0;
    }
    // Nearly every operand fits one word.
    if ((a >> 64) == 0 && (b >> 64) == 0) {
        return ggT64(std::uint64_t(a), std::uint64_t(b));
    }
    // The same method bit by bit, because __builtin_ctzll takes just 64 bits.
    int zweier = 0;
    while (((a | b) & 1) == 0) {
        a >>= 1;
        b >>= 1;
        ++zweier;
    }
    while ((a & 1) == 0) {
        a >>= 1;
    }
    do {
        while ((b & 1) == 0) {
            b >>= 1;
        }
        if (a > b) {
            UInt128 t = a;
            a = b;
            b = t;
        }
        b -= a;
    } while (b != 0);
    return a << zweier;
}

// Forced reduction of an intermediate result.
void kuerzeBreit(Int128& zaehler, Int128& nenner) {
    if (nenner == 1) {
        return;
    }
    // Nearly every value fits one word: reduced there, without the wide divisions.
    if (zaehler > MIN64 && zaehler <= MAX64 && nenner > MIN64 && nenner <= MAX64) {
        const std::int64_t z = std::int64_t(zaehler);
        const std::int64_t n = std::int64_t(nenner);
        // ggT64 must not get a 0, and a zero value keeps its denominator, as on the wide path.
        if (z == 0 || n == 0) {
            return;
        }
        const std::uint64_t g = ggT64(std::uint64_t(z < 0 ? -z : z), std::uint64_t(n < 0 ? -n : n));
        if (g > 1) {
            zaehler = z / std::int64_t(g);
            nenner = n / std::int64_t(g);
        }
        return;
    }
    const UInt128 g = ggT(betragU(zaehler), betragU(nenner));
    // Covers 1, where nothing can be cancelled, and the 0 that ggT returns for a zero argument,
    // which would otherwise be a divisor below.
    if (g <= 1) {
        return;
    }
    zaehler /= Int128(g);
    nenner /= Int128(g);
}

// True when nenner (> 0) divides 10^kommastellen, i.e. the value has at
// most kommastellen decimals.
bool endlicheDezimalzahl(UInt128 nenner, std::int32_t kommastellen) {
    // The larger of the two exponents is the number of decimals needed: 40 is 2^3 * 5, and 1/40 =
    // 0.025 has three. The fraction must be in lowest terms, since a leftover factor such as the 3
    // in 3/6 would count as endless. A denominator of 0 would never leave the first loop.
    std::int32_t zweier = 0;
    std::int32_t fuenfer = 0;
    while (nenner % 2 == 0) {
        nenner /= 2;
        ++zweier;
    }
    while (nenner % 5 == 0) {
        nenner /= 5;
        ++fuenfer;
    }
    return nenner == 1 && zweier <= kommastellen && fuenfer <= kommastellen;
}

// std::to_string has no overload for 128 bits. The digits arise lowest first and are therefore
// inserted at the front.
std::string dezimal(UInt128 v) {
    if (v == 0) {
        return "0";
    }
    std::string ziffern;
    while (v != 0) {
        ziffern.insert(ziffern.begin(), char('0' + int(v % 10)));
        v /= 10;
    }
    return ziffern;
}

}  // namespace

// Reaches the private fields from the helpers above.
struct RationalNumberRechner {
    // Stores a reduced wide result, or marks the value invalid when it does
    // not fit 64 bits (the other fields then stay as they were).
    static void speichere(RationalNumber& a, Int128 zaehler, Int128 nenner) {
        if (!passt(zaehler) || !passt(nenner)) {
            a.WertUngueltig = true;
            return;
        }
        a.init(std::int64_t(zaehler), std::int64_t(nenner), true, false);
    }

    static bool kleiner(const RationalNumber& a, const RationalNumber& b) {
        // An undefined operand makes the comparison false in both directions, so the other
        // comparison operators must test for the mark themselves.
        if (a.WertUngueltig || b.WertUngueltig || &a == &b) {
            return false;
        }
        // Both denominators are positive; 128 bits hold the products.
        return Int128(a.Zaehler) * b.Nenner < Int128(b.Zaehler) * a.Nenner;
    }

    static void addiere(RationalNumber& a, const RationalNumber& b, int vorzeichen) {
        if (a.WertUngueltig || b.WertUngueltig) {
            a.WertUngueltig = true;
            return;
        }
        Int128 zaehler;
        Int128 nenner;
        if (a.Nenner == b.Nenner) {
            zaehler = Int128(a.Zaehler) + vorzeichen * Int128(b.Zaehler);
            nenner = a.Nenner;
        } else {
            // Dividing by the common divisor first gives the least common denominator and keeps
            // the products within 128 bits. For 1/4 + 1/6: g = 2, numerator 1*3 + 1*2 = 5,
            // denominator 6*2 = 12.
            const Int128 g = Int128(ggT(betragU(a.Nenner), betragU(b.Nenner)));
            // Happens when a denominator is 0; the divisions below would then divide by zero.
            if (g == 0) {
                a.WertUngueltig = true;
                return;
            }
            zaehler = Int128(a.Zaehler) * (b.Nenner / g) + vorzeichen * Int128(b.Zaehler) * (a.Nenner / g);
            nenner = Int128(b.Nenner) * (a.Nenner / g);
        }
        kuerzeBreit(zaehler, nenner);
        speichere(a, zaehler, nenner);
    }

    static void multipliziere(RationalNumber& a, const RationalNumber& b) {
        if (a.WertUngueltig || b.WertUngueltig) {
            a.WertUngueltig = true;
            return;
        }
        a.kuerze(false);
        // The copy constructor does any reduction still pending, which the const b does not allow
        // in place. The copy also keeps the factor stable when a value is multiplied by itself.
        const RationalNumber c(b);
        Int128 zaehler = Int128(a.Zaehler) * c.Zaehler;
        Int128 nenner = Int128(a.Nenner) * c.Nenner;
        // Must come before speichere, which judges the size: 4*10^18 times 3/4 is first 12*10^18 /
        // 4, too large for 64 bits, but fits as 3*10^18.
        kuerzeBreit(zaehler, nenner);
        speichere(a, zaehler, nenner);
    }

    static void dividiere(RationalNumber& a, const RationalNumber& b) {
        // Division by zero marks the result and does not throw.
        if (a.WertUngueltig || b.WertUngueltig || b.Zaehler == 0) {
            a.WertUngueltig = true;
            return;
        }
        a.kuerze(false);
        const RationalNumber c(b);
        Int128 zaehler = Int128(a.Zaehler) * c.Nenner;
        Int128 nenner = Int128(a.Nenner) * c.Zaehler;
        // A negative divisor has put its sign into the denominator: 1/2 divided by -3/4 gives
        // 4/-6, turned here into -4/6 and then reduced to -2/3.
        if (nenner < 0) {
            zaehler = -zaehler;
            nenner = -nenner;
        }
        kuerzeBreit(zaehler, nenner);
        speichere(a, zaehler, nenner);
    }

    static RationalNumber runde(const RationalNumber& wert, std::int32_t kommastellen,
                                std::int32_t modus) {
        RationalNumber v(wert);
        // Forced whatever the flag says, because endlicheDezimalzahl below needs lowest terms.
        v.kuerze(true);
        // The sign is split off and the rounding done on magnitudes; negativ then decides which
        // way a direction points.
        const bool negativ = (v.Zaehler < 0) != (v.Nenner < 0);
        const UInt128 u = betragU(v.Zaehler);
        const UInt128 n = betragU(v.Nenner);

        if (kommastellen >= 38) {
            // A value that is not exact at this many decimals would round to
            // a fraction whose denominator exceeds 10^38 / 2^63 > 2^63.
            if (!endlicheDezimalzahl(n, kommastellen)) {
                RationalNumber ungueltig(wert);
                ungueltig.WertUngueltig = true;
                return ungueltig;
            }
            RationalNumber ergebnis;
            if (u == 0) {
                return ergebnis;
            }
            // The value is already exact at this many decimals, so modus plays no part.
            speichere(ergebnis, negativ ? -Int128(u) : Int128(u), Int128(n));
            return ergebnis;
        }

        Int256 p = 1;
        for (std::int32_t i = 0; i < kommastellen; ++i) {
            p *= 10;
        }
        // The value times p is q plus the rest r/n. For 2/3 at two decimals, 200 / 3 gives q = 66
        // and r = 2; half rounding sees 2*2 >= 3 and makes it 67/100.
        const Int256 produkt = p * Int256(static_cast<std::uint64_t>(u));
        Int256 q = produkt / Int256(static_cast<std::uint64_t>(n));
        const Int256 r = produkt % Int256(static_cast<std::uint64_t>(n));
        bool plusEins;
        // Adding one to the magnitude moves a positive value up and a negative one down, hence the
        // sign tests. For -5/2 without decimals, q = 2 and r = 1: modus 1 gives -2, modus 2 gives
        // -3, and any other value rounds the half away from zero to -3.
        if (modus == 1) {
            plusEins = !negativ && r != 0;
        } else if (modus == 2) {
            plusEins = negativ && r != 0;
        } else {
            // The rest r / (n p), times 10^(kommastellen + 1), is at least 5.
            plusEins = 2 * r >= Int256(static_cast<std::uint64_t>(n));
        }
        if (plusEins) {
            q += 1;
        }
        Int256 zaehler = negativ ? Int256(-q) : q;
        Int256 nenner = p;
        // Zero is left out because gcd(0, nenner) is nenner, which would turn 0/100 into 0/1.
        if (nenner != 1 && zaehler != 0) {
            const Int256 g = boost::multiprecision::gcd(boost::multiprecision::abs(zaehler), nenner);
            if (g > 1) {
                zaehler /= g;
                nenner /= g;
            }
        }
        const Int256 min64(std::numeric_limits<std::int64_t>::min());
        const Int256 max64(std::numeric_limits<std::int64_t>::max());
        if (zaehler == 0 && nenner > max64) {
            // Zero keeps its denominator 10^kommastellen only while it fits.
            nenner = 1;
        }
        RationalNumber ergebnis(wert);
        // 10^18 / 3 at two decimals needs the numerator 33333333333333333333, which exceeds 64
        // bits and shares no factor with 100, so the result is marked.
        if (zaehler < min64 || zaehler > max64 || nenner > max64) {
            ergebnis.WertUngueltig = true;
            return ergebnis;
        }
        ergebnis.init(zaehler.convert_to<std::int64_t>(), nenner.convert_to<std::int64_t>(), true,
                      false);
        return ergebnis;
    }
};

DivisionByZero::DivisionByZero(const std::string& message) : std::runtime_error(message) {}

RationalNumber::RationalNumber() { init(0, 1, true, false); }

RationalNumber::RationalNumber(std::int32_t n) { init(n, 1, true, false); }

RationalNumber::RationalNumber(std::uint32_t n) { init(n, 1, true, false); }

RationalNumber::RationalNumber(std::int64_t n) { init(n, 1, true, false); }

RationalNumber::RationalNumber(std::int32_t zaehler, std::int32_t nenner) {
    if (nenner > 0) {
        init(zaehler, nenner, false, false);
    } else if (nenner < 0) {
        // Widened before negating, since the smallest 32-bit number has no positive counterpart in
        // 32 bits. 3/-4 is stored as -3/4.
        init(-std::int64_t(zaehler), -std::int64_t(nenner), false, false);
    } else {
        // The numerator is kept, but the value is marked and kuerze below leaves it alone.
        init(zaehler, 0, true, true);
    }
    kuerze(false);
}

// Point and comma both start the decimals, and a minus counts wherever it stands. Other characters
// are skipped, so a text without digits gives 0.
RationalNumber::RationalNumber(const std::string& text) {
    // One word each: a value beyond 64 bits is invalid whatever follows, so the first
    // overflow ends the reading.
    const std::uint64_t grenze = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    std::uint64_t zaehler = 0;
    std::uint64_t nenner = 1;
    bool trenner = false;
    bool negativ = false;
    // Digits after the separator: the denominator is 10^stellen.
    unsigned stellen = 0;
    // Eighteen digits at most: neither numerator nor denominator can leave 64 bits.
    const bool kurz = text.size() <= 18;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (kurz) {
                zaehler = zaehler * 10 + std::uint64_t(c - '0');
                if (trenner) {
                    nenner *= 10;
                    ++stellen;
                }
                continue;
            }
            // The unsigned word reaches further than the signed field, so besides the overflow
            // checks both numbers are held against grenze. The denominator alone can fail too:
            // nineteen decimals need 10^19, which is more than 2^63 - 1.
            if (__builtin_mul_overflow(zaehler, 10u, &zaehler) ||
                __builtin_add_overflow(zaehler, std::uint64_t(c - '0'), &zaehler) || zaehler > grenze ||
                (trenner && (__builtin_mul_overflow(nenner, 10u, &nenner) || nenner > grenze))) {
                init(0, 1, false, true);
                return;
            }
            stellen += trenner ? 1 : 0;
        } else if (c == '-') {
            negativ = true;
        } else if (c == '.' || c == ',') {
            trenner = true;
        }
    }
    // Reduced here: the common divisor with 10^stellen is 2^a * 5^b, a and b at most stellen,
    // so no general greatest common divisor is needed. Zero keeps its denominator, as the
    // general reduction leaves it.
    if (stellen > 0 && zaehler != 0) {
        // For 12,50 the loop leaves 1250/100 with stellen = 2. One two goes, giving 625/50, then
        // two fives, giving 125/10 and 25/2.
        const unsigned zweier = std::min(unsigned(__builtin_ctzll(zaehler)), stellen);
        zaehler >>= zweier;
        nenner >>= zweier;
        for (unsigned fuenfer = 0; fuenfer < stellen && zaehler % 5 == 0; ++fuenfer) {
            zaehler /= 5;
            nenner /= 5;
        }
    }
    // The magnitude is at most 2^63 - 1 here, so neither the cast nor the negation can overflow.
    // It also means that -2^63 cannot be read from text.
    const std::int64_t betrag = std::int64_t(zaehler);
    init(negativ ? -betrag : betrag, std::int64_t(nenner), true, false);
}

RationalNumber::RationalNumber(const RationalNumber& other) {
    init(other.Zaehler, other.Nenner, other.Gekuerzt, other.WertUngueltig);
    kuerze(false);
}

RationalNumber& RationalNumber::operator=(const RationalNumber& other) {
    // The arguments are passed by value, so assigning an object to itself does no harm.
    init(other.Zaehler, other.Nenner, other.Gekuerzt, other.WertUngueltig);
    kuerze(false);
    return *this;
}

void RationalNumber::init(std::int64_t zaehler, std::int64_t nenner, bool gekuerzt,
                          bool ungueltig) {
    Zaehler = zaehler;
    Nenner = nenner;
    Gekuerzt = gekuerzt;
    // A denominator of 0 marks the value whatever the caller passes; kehrwert relies on this for
    // the reciprocal of 0.
    WertUngueltig = ungueltig || nenner == 0;
}

void RationalNumber::kuerze(bool erzwingen) {
    if (!erzwingen && Gekuerzt) {
        return;
    }
    Int128 zaehler = Zaehler;
    Int128 nenner = Nenner;
    kuerzeBreit(zaehler, nenner);
    // Reduction does not enlarge a magnitude, so casting back to 64 bits loses nothing.
    Zaehler = std::int64_t(zaehler);
    Nenner = std::int64_t(nenner);
    Gekuerzt = true;
}

RationalNumber RationalNumber::operator+(const RationalNumber& b) const {
    RationalNumber a(*this);
    return a += b;
}

RationalNumber RationalNumber::operator-(const RationalNumber& b) const {
    RationalNumber a(*this);
    return a -= b;
}

RationalNumber RationalNumber::operator*(const RationalNumber& b) const {
    RationalNumber a(*this);
    return a *= b;
}

RationalNumber RationalNumber::operator/(const RationalNumber& b) const {
    RationalNumber a(*this);
    return a /= b;
}

RationalNumber& RationalNumber::operator+=(const RationalNumber& b) {
    RationalNumberRechner::addiere(*this, b, 1);
    return *this;
}

RationalNumber& RationalNumber::operator-=(const RationalNumber& b) {
    RationalNumberRechner::addiere(*this, b, -1);
    return *this;
}

RationalNumber& RationalNumber::operator*=(const RationalNumber& b) {
    RationalNumberRechner::multipliziere(*this, b);
    return *this;
}

RationalNumber& RationalNumber::operator/=(const RationalNumber& b) {
    RationalNumberRechner::dividiere(*this, b);
    return *this;
}

RationalNumber RationalNumber::operator-() const {
    RationalNumber a(*this);
    // -2^63 has no positive counterpart in 64 bits, so its negation is marked.
    if (a.Zaehler == std::numeric_limits<std::int64_t>::min()) {
        a.WertUngueltig = true;
    } else {
        a.Zaehler = -a.Zaehler;
    }
    return a;
}

bool RationalNumber::operator<(const RationalNumber& b) const {
    return RationalNumberRechner::kleiner(*this, b);
}

bool RationalNumber::operator>(const RationalNumber& b) const {
    return RationalNumberRechner::kleiner(b, *this);
}

bool RationalNumber::operator<=(const RationalNumber& b) const {
    // The mark has to be tested here: kleiner answers false for an undefined operand, and the
    // negation alone would make that true.
    return !WertUngueltig && !b.WertUngueltig && !(*this > b);
}

bool RationalNumber::operator>=(const RationalNumber& b) const {
    return !WertUngueltig && !b.WertUngueltig && !(*this < b);
}

bool RationalNumber::operator==(const RationalNumber& b) const {
    // Equality is the absence of smaller in both directions, so zeros with different denominators,
    // such as 0/100 and 0/1, are equal.
    return !WertUngueltig && !b.WertUngueltig && !(*this < b) && !(b < *this);
}

bool RationalNumber::operator!=(const RationalNumber& b) const {
    // With an undefined operand both == and != are false, unlike NaN in floating point, so !=
    // cannot be replaced by a negated ==.
    return !WertUngueltig && !b.WertUngueltig && !(*this == b);
}

RationalNumber RationalNumber::runde(std::int32_t kommastellen, std::int32_t modus) const {
    // Tested before the mark, so a negative count throws even for an undefined value.
    if (kommastellen < 0) {
        throw std::runtime_error(
            "Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht mit einem negativen "
            "Wert fuer 'kommastellen' aufgerufen werden.");
    }
    if (WertUngueltig || Nenner == 0) {
        return *this;
    }
    return RationalNumberRechner::runde(*this, kommastellen, modus);
}

std::string RationalNumber::toString(std::int32_t kommastellen, std::int32_t modus) const {
    if (kommastellen < 0) {
        throw std::runtime_error(
            "Fehlerhafter Aufruf: die Methode RationalNumber::toString darf nicht mit einem "
            "negativen Wert fuer 'kommastellen' aufgerufen werden.");
    }
    if (WertUngueltig || Nenner == 0) {
        return UNGUELTIGER_WERT;
    }
    const RationalNumber r = runde(kommastellen, modus);
    // Rounding can itself overflow, so the rounded value is tested again.
    if (r.WertUngueltig || r.Nenner == 0) {
        return UNGUELTIGER_WERT;
    }
    std::string text;
    // The sign is taken from the rounded value: -1/1000 at two decimals prints as 0,00 without a
    // minus.
    if (r.Zaehler < 0) {
        text += '-';
    }
    const UInt128 zaehler = betragU(r.Zaehler);
    const UInt128 nenner = betragU(r.Nenner);
    text += dezimal(zaehler / nenner);
    if (kommastellen != 0) {
        text += ',';
        UInt128 rest = zaehler % nenner;
        // Long division, one digit per round; rest is below nenner, so rest * 10 / nenner lies
        // between 0 and 9. The rounded denominator divides 10^kommastellen, so nothing is left
        // over at the end: 5/4 at one decimal is rounded to 13/10 and prints as 1,3.
        for (std::int32_t i = 0; i < kommastellen; ++i) {
            rest *= 10;
            text += char('0' + int(rest / nenner));
            rest %= nenner;
        }
    }
    return text;
}

std::int64_t RationalNumber::ganzzahligerAnteil() const {
    if (WertUngueltig || Nenner == 0) {
        std::ostringstream text;
        // The classic locale keeps a global locale from putting grouping marks into the numbers.
        text.imbue(std::locale::classic());
        text << "In Class RationalNumber. [Zaehler=" << Zaehler << ", Nenner=" << Nenner
             << ", Gekuerzt=" << (Gekuerzt ? 1 : 0) << ", WertUngueltig=" << (WertUngueltig ? 1 : 0)
             << "]";
        throw DivisionByZero(text.str());
    }
    // Truncates towards zero: -7/2 gives -3.
    return std::int64_t(Int128(Zaehler) / Nenner);
}

RationalNumber RationalNumber::betrag() const {
    // Both branches keep an existing mark, and for a numerator of -2^63 the negation sets one.
    return Zaehler < 0 ? -*this : RationalNumber(*this);
}

RationalNumber RationalNumber::kehrwert() const {
    RationalNumber a(*this);
    Int128 zaehler = a.Nenner;
    Int128 nenner = a.Zaehler;
    // The sign goes into the numerator, as every other operation expects.
    if (nenner < 0) {
        zaehler = -zaehler;
        nenner = -nenner;
    }
    // A numerator of -2^63 turns into the denominator 2^63, one more than 64 bits hold.
    if (!passt(nenner)) {
        a.WertUngueltig = true;
        return a;
    }
    // Swapping the parts leaves a reduced fraction reduced, so the flag carries over. The
    // reciprocal of 0 gets the denominator 0 and is marked by init.
    a.init(std::int64_t(zaehler), std::int64_t(nenner), a.Gekuerzt, a.WertUngueltig);
    return a;
}

bool RationalNumber::isWertUngueltig() const { return WertUngueltig; }

std::int64_t RationalNumber::getZaehler() const { return Zaehler; }

std::int64_t RationalNumber::getNenner() const { return Nenner; }

}  // namespace tarvekrules_35_0
