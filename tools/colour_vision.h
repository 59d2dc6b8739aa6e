/*
 * An sRGB colour goes through ToLinear, a matrix and ToSrgb in Simulate and comes back as sRGB;
 * ToLab turns such a colour into L*a*b*, and DeltaE2000 compares two of those results. The
 * functions keep no state. Rgb and Lab are the same array type, so the compiler accepts one in
 * place of the other and the caller must keep them apart.
 */
#pragma once
// Colour maths for checking what players with red-green colour blindness see: sRGB to linear
// light and back, the Machado, Oliveira and Fernandes (2009) simulation matrices at full
// severity, CIE L*a*b* (D65) and the CIEDE2000 colour difference. Header only, no dependencies:
// the palette test and the picture tool share it.
#include <algorithm>
#include <array>
#include <cmath>

namespace Tolvane::Tools::ColourVision {

using Rgb = std::array<double, 3>;  // sRGB, each 0..1
using Lab = std::array<double, 3>;  // L*, a*, b*
using Matrix = std::array<std::array<double, 3>, 3>;

// Applied to linear RGB.
inline constexpr Matrix DEUTERANOPIA{{{0.367322, 0.860646, -0.227968},
                                      {0.280085, 0.672501, 0.047413},
                                      {-0.011820, 0.042940, 0.968881}}};
// The rows of both matrices add up to 1 within a millionth, so greys and white pass through almost
// unchanged. A mistyped coefficient would tint them.
inline constexpr Matrix PROTANOPIA{{{0.152286, 1.052583, -0.204868},
                                    {0.114503, 0.786281, 0.099216},
                                    {-0.003882, -0.048116, 1.051998}}};

inline double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
// The clamp is needed because the matrices can leave the range: pure blue under DEUTERANOPIA gives
// a linear red of -0.227968, which becomes 0, and pure green under PROTANOPIA gives 1.052583,
// which becomes 1.
inline double ToSrgb(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

inline Rgb Simulate(const Rgb& srgb, const Matrix& m) {
  const Rgb lin{ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
  Rgb out{};
  for (std::size_t i = 0; i < 3; ++i) out[i] = ToSrgb(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
  return out;
}

inline Lab ToLab(const Rgb& srgb) {
  const double r = ToLinear(srgb[0]), g = ToLinear(srgb[1]), b = ToLinear(srgb[2]);
  // XYZ relative to the D65 white.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  // The cube root and the straight line meet at t = 216/24389, where both give 6/29. At t = 0 the
  // line gives 16/116, which makes L* of black exactly 0.
  const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// CIEDE2000 with kL = kC = kH = 1 (Sharma, Wu and Dalal's formulation).
inline double DeltaE2000(const Lab& one, const Lab& two) {
  constexpr double pi = 3.14159265358979323846;
  const auto rad = [](double degrees) { return degrees * pi / 180.0; };
  const auto hue = [&](double b, double a) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = std::atan2(b, a) * 180.0 / pi;
    return h < 0.0 ? h + 360.0 : h;
  };
  const double c1 = std::hypot(one[1], one[2]), c2 = std::hypot(two[1], two[2]);
  const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
  // Near grey g approaches 0.5 and stretches a* by half; for strong colours it falls towards 0.
  const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
  const double a1 = (1.0 + g) * one[1], a2 = (1.0 + g) * two[1];
  const double cp1 = std::hypot(a1, one[2]), cp2 = std::hypot(a2, two[2]);
  const double h1 = hue(one[2], a1), h2 = hue(two[2], a2);
  const double dL = two[0] - one[0], dC = cp2 - cp1;
  double dh = 0.0;
  // The hue step takes the short way round the circle: from 350 to 10 degrees the raw -340 becomes
  // 20. A colour without chroma has no hue, so the step stays 0.
  if (cp1 * cp2 != 0.0) {
    dh = h2 - h1;
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2.0));
  const double lMean = (one[0] + two[0]) / 2.0, cpMean = (cp1 + cp2) / 2.0;
  // When one colour is grey its hue is 0, so the plain sum is the other colour's hue. Otherwise
  // the mean lies on the shorter arc: 350 and 10 average to 0, not 180.
  double hMean = h1 + h2;
  if (cp1 * cp2 != 0.0) {
    if (std::fabs(h1 - h2) <= 180.0) hMean = (h1 + h2) / 2.0;
    else hMean = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hMean)) +
                   0.32 * std::cos(rad(3.0 * hMean + 6.0)) - 0.20 * std::cos(rad(4.0 * hMean - 63.0));
  const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
  const double cpMean7 = std::pow(cpMean, 7.0);
  const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
  const double sl = 1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
  const double sc = 1.0 + 0.045 * cpMean, sh = 1.0 + 0.015 * cpMean * t;
  const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
  const double l = dL / sl, c = dC / sc, h = dH / sh;
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

}  // namespace Tolvane::Tools::ColourVision
