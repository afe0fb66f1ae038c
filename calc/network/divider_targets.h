// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// What the divider search asks of its two legs R1 = a and R2 = b: the plain
// divider's ratio b / (a + b), or a form's quantity (feedback, gain, ratio).
// The search itself is one; a target gives it the error that ranks a pair,
// the line it writes, and, for a threshold on |e|, where the partners of an
// R1 and the R1 themselves can lie. Each window is formed in double and then
// widened, so that it holds every pair whose error at extended precision is
// within the threshold; the search ranks what passes on its canonical values.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "calc/error_column.h"
#include "calc/leg_form.h"
#include "calc/network/divider_ranking.h"
#include "calc/network/ranking.h"
#include "engine/float_rules.h"
#include "engine/relative_error.h"
#include "engine/value_text.h"

namespace kelmora::divider_search {

inline constexpr double Infinity = std::numeric_limits<double>::infinity();
// Far beyond the few units of the last place that double rounding moves an
// error (absolute up to 1, relative beyond) or a bound (relative).
inline constexpr double ErrorSlack = 1e-12;
inline constexpr double BoundSlack = 1e-12;
// A bound on the rounding of a sum of a few doubles, relative to the sum of
// the terms' magnitudes: a few units of the last place, 2^-52 each.
inline constexpr double TermSlack = 1e-15;

// The R2 that can partner an R1: b within [Least, Most].
struct TPartnerWindow {
  double Least;
  double Most;
};

// For one threshold: the partners of R1 = a lie within a × [Least, Most]
// where the target is linear, and the R1 that can enter within [UpperLeast, UpperMost].
struct TTargetWindows {
  double LeastFactor = 0;
  double MostFactor = Infinity;
  double UpperLeast = 0;
  double UpperMost = Infinity;
  // A form's window of s = a / b at R1 = a: [SLeast − LeastSlope · a, SMost − MostSlope · a].
  double SLeast = -Infinity;
  double SMost = Infinity;
  double LeastSlope = 0;
  double MostSlope = 0;
};

// Where a window of partners that moves with R1 first reaches an R2 (walking
// up) or last does (walking down): the R1's value, that no R1 does (None),
// or that it cannot be told (not Known).
struct TReach {
  double R1 = 0;
  bool Known = false;
  bool None = false;
};

// How far the keys' windows are widened: four times a key's rounding.
inline constexpr double KeySlack = 0x1p-22;

// The plain divider: the ratio b / (a + b) against r.
class TRatioTarget {
public:
  TRatioTarget(float ratio, std::string_view decimalSeparator)
      : wanted_(ratio), r_(ratio), separator_(decimalSeparator) {}

  static constexpr bool Linear() { return true; }

  // The R2 with the ratio r over R1 = a, the R1 whose RO at ratio r is `ro`,
  // and the R1 whose ideal partner is b.
  double Ideal(double a) const { return a * (r_ / (1 - r_)); }
  double R1AtOutput(double ro) const { return ro / r_; }
  double R1ForPartner(double b) const { return b * ((1 - r_) / r_); }

  long double Error(long double v1, long double v2) const { return RankError(DividerRatio(v1, v2), wanted_); }

  // True where the pair's error, formed in double, exceeds the threshold.
  bool Beyond(double a, double b, double threshold) const { return std::fabs(RelativeError(b / (a + b), r_)) > threshold; }

  // The R2 whose ratio over R1 = a can come within `threshold` of r lie in
  // a × [LeastFactor, MostFactor]; each end is formed where it is well
  // conditioned and then widened; where it is not (a ratio window reaching 1)
  // it is unbounded. RO = R1 · ratio, with the ratio as far from r as the
  // threshold lets it be, bounds the R1.
  TTargetWindows WindowsAt(double threshold, double roMin, double roMax) const {
    const double r = r_;
    const double e = threshold + ErrorSlack;
    TTargetWindows w;
    w.LeastFactor = e < 1 ? r * (1 - e) / ((1 - r) + r * e) * (1 - BoundSlack) : 0;
    const double mostBelow = (1 - r) - r * e;
    w.MostFactor = mostBelow > (1 - r) / 1024 ? (r + r * e) / mostBelow * (1 + BoundSlack) : Infinity;
    const double most = std::min(r * (1 + threshold), 1.0);
    const double least = r * (1 - threshold);
    w.UpperLeast = roMin / most * (1 - BoundSlack);
    w.UpperMost = least > 0 ? roMax / least * (1 + BoundSlack) : Infinity;
    return w;
  }
  TPartnerWindow PartnersOf(double a, const TTargetWindows& w) const { return {a * w.LeastFactor, a * w.MostFactor}; }

  // The line: its error column (the ratio stored, as the two-part walk stores
  // it), R1's text; then R2's text and RO.
  std::string LineStart(long double v1, long double v2, std::string_view r1Text) const {
    return DividerLineStart(DividerRatio(v1, v2), wanted_, r1Text, separator_);
  }
  void FinishLine(std::string& line, long double, long double, std::string_view r2Text, long double output) const {
    FinishDividerLine(line, r2Text, output);
  }

private:
  float wanted_;
  // The walks' windows, the ideal partner among them, are formed in double:
  // in single the ideal alone would lie further from the best than they do.
  double r_;
  std::string_view separator_;
};

// A form: feedback, gain or ratio. Each is a window on s = a / b: the gain is
// 1 + s, the ratio s, the feedback VREF × (1 + s) + IPIN × a. Without a pin
// current the window is one for every R1 (linear: the partners scale with
// R1); with one it moves with R1 by −IPIN / VREF × a.
class TFormTarget {
public:
  TFormTarget(const TLegForm& form, std::string_view decimalSeparator)
      : form_(form), separator_(decimalSeparator), target_(static_cast<double>(form.Target)),
        vref_(static_cast<double>(form.Vref)), pin_(static_cast<double>(form.PinCurrent)),
        slope_(form.Kind == TLegFormKind::Feedback ? pin_ / vref_ : 0), idealS_(IdealS(form)),
        perS_(form.Kind == TLegFormKind::Feedback ? vref_ / target_ : 1 / target_) {}

  bool Linear() const { return slope_ == 0; }

  double Ideal(double a) const {
    const double s = Linear() ? idealS_ : IdealS(a);
    return s > 0 ? a / s : Infinity;
  }
  // RO = a / (1 + s), with s = S0 − slope · a where a pin current moves it.
  double R1AtOutput(double ro) const {
    const double across = 1 + ro * slope_;
    return across > 0 ? ro * (1 + idealS_) / across : Infinity;
  }
  // The R1 whose ideal partner is b: a = b · s, with s as above.
  double R1ForPartner(double b) const {
    const double across = 1 + b * slope_;
    return across > 0 ? b * idealS_ / across : Infinity;
  }

  long double Error(long double v1, long double v2) const { return std::fabs(form_.Error(v1, v2)); }

  bool Beyond(double a, double b, double threshold) const {
    const double s = a / b;
    // Without a pin current each form's error is s's distance from the
    // target's s over a scale: 1 / G, 1 / K, or VREF / VOUT.
    if (Linear()) return std::fabs(s - idealS_) * perS_ > threshold;
    // The terms may cancel (a large pin current): the slack grows with them.
    const double regulated = vref_ * (1 + s);
    const double pin = pin_ * a;
    const double slack = TermSlack * (regulated + std::fabs(pin) + target_) / target_;
    return std::fabs((regulated + pin - target_) / target_) > threshold + slack;
  }

  TTargetWindows WindowsAt(double threshold, double roMin, double roMax) const {
    TTargetWindows w = SWindowAt(threshold + ErrorSlack);
    if (Linear()) {
      const double least = w.SLeast * (1 - BoundSlack);
      w.LeastFactor = 1 / (w.SMost * (1 + BoundSlack));
      w.MostFactor = least > 0 ? 1 / least : Infinity;
      w.UpperLeast = roMin * (1 + std::max(w.SLeast, 0.0)) * (1 - BoundSlack);
      w.UpperMost = roMax * (1 + w.SMost) * (1 + BoundSlack);
      return w;
    }
    // RO = a / (1 + s) with s in [L(a), H(a)], L(a) = L0 − cL·a, H(a) = H0 − cH·a,
    // and s > 0. Both ends are where those bounds meet the range of RO; RO < a.
    w.UpperLeast = roMin;
    if (roMin > 0 && 1 + roMin * w.LeastSlope > 0) {
      w.UpperLeast = std::max(roMin, roMin * (1 + w.SLeast) / (1 + roMin * w.LeastSlope));
    }
    w.UpperLeast *= 1 - BoundSlack;
    w.UpperMost = 1 + roMax * w.MostSlope > 0 ? roMax * (1 + w.SMost) / (1 + roMax * w.MostSlope) : Infinity;
    if (w.MostSlope > 0) w.UpperMost = std::min(w.UpperMost, w.SMost / w.MostSlope);
    w.UpperMost *= 1 + BoundSlack;
    return w;
  }

  // b = a / s over the window of s at R1 = a: none where s cannot be above 0.
  TPartnerWindow PartnersOf(double a, const TTargetWindows& w) const {
    if (Linear()) return {a * w.LeastFactor, a * w.MostFactor};
    const double least = (w.SLeast - w.LeastSlope * a) * (1 - BoundSlack);
    const double most = (w.SMost - w.MostSlope * a) * (1 + BoundSlack);
    if (!(most > 0)) return {Infinity, 0};
    return {a / most, least > 0 ? a / least : Infinity};
  }

  // With a pin current, the R1 from which on the widened window's upper end
  // a · (1 + KeySlack) / (S − C · a), with S − C · a the lower end of s,
  // reaches the key b, and the R1 up to which its lower end
  // a · (1 − KeySlack) / (T − E · a), over the upper end of s, stays at or
  // below it. Both ends grow with R1 where S > 0 and T > 0, which passing
  // over needs: with S ≤ 0 and a pin that gives current out, the upper end
  // grows toward smaller R1.
  bool EndsGrowWithR1(const TTargetWindows& w) const { return w.SLeast > 0 && w.SMost > 0; }
  TReach FirstReaching(double b, const TTargetWindows& w) const {
    const double s = w.SLeast * (1 - BoundSlack);
    const double c = w.LeastSlope * (1 - BoundSlack);
    if (!EndsGrowWithR1(w)) return {};
    const double across = 1 + KeySlack + b * c;
    if (!(across > 0)) return {0, false, true};
    return {b * s / across, true, false};
  }
  TReach LastReaching(double b, const TTargetWindows& w) const {
    const double t = w.SMost * (1 + BoundSlack);
    const double e = w.MostSlope * (1 + BoundSlack);
    if (!EndsGrowWithR1(w)) return {};
    const double across = 1 - KeySlack + b * e;
    if (!(across > 0)) return {};
    return {b * t / across, true, false};
  }

  // The line: the fine error column, R1's text; then R2's text, RO and the
  // quantity achieved.
  std::string LineStart(long double v1, long double v2, std::string_view r1Text) const {
    std::string line = FineErrorColumn(form_.Error(v1, v2) * 100, TZeroSign::Minus, separator_);
    line.append("\t").append(r1Text).append("\t");
    return line;
  }
  void FinishLine(std::string& line, long double v1, long double v2, std::string_view r2Text, long double output) const {
    line.append(r2Text).append("\t").append(FormatValue(Store(output))).append("\t");
    line.append(AchievedText(form_.Achieved(v1, v2), separator_));
  }

private:
  // s for the target itself at R1 = 0, formed at extended precision: a
  // target near 1 + nothing would lose its digits to the subtraction in
  // double, and the walk over R2 starts from it.
  static double IdealS(const TLegForm& form) {
    switch (form.Kind) {
    case TLegFormKind::Gain: return static_cast<double>(form.Target - 1);
    case TLegFormKind::Ratio: return static_cast<double>(form.Target);
    case TLegFormKind::Feedback: break;
    }
    return static_cast<double>((form.Target - form.Vref) / form.Vref);
  }
  // The same at R1 = a.
  double IdealS(double a) const { return idealS_ - slope_ * a; }

  // The window of s for an error of at most e: L0 and H0 with their slopes
  // over a, each widened by the rounding of its terms.
  TTargetWindows SWindowAt(double e) const {
    TTargetWindows w;
    switch (form_.Kind) {
    case TLegFormKind::Gain:
      w.SLeast = target_ * (1 - e) - 1 - TermSlack * target_;
      w.SMost = target_ * (1 + e) - 1 + TermSlack * target_;
      break;
    case TLegFormKind::Ratio:
      w.SLeast = target_ * (1 - e) * (1 - TermSlack);
      w.SMost = target_ * (1 + e) * (1 + TermSlack);
      break;
    case TLegFormKind::Feedback: {
      const double slack = TermSlack * (target_ * (1 + e) + vref_) / vref_;
      w.SLeast = (target_ * (1 - e) - vref_) / vref_ - slack;
      w.SMost = (target_ * (1 + e) - vref_) / vref_ + slack;
      break;
    }
    }
    w.LeastSlope = slope_ + TermSlack * std::fabs(slope_);
    w.MostSlope = slope_ - TermSlack * std::fabs(slope_);
    return w;
  }

  TLegForm form_;
  std::string_view separator_;
  double target_;
  double vref_;
  double pin_;
  double slope_;  // IPIN / VREF: how s's window moves with R1
  double idealS_; // s for the target where no pin current moves it
  double perS_;   // the error of a unit of s
};

} // namespace kelmora::divider_search
