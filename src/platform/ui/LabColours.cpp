#include "platform/ui/LabColours.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui {
namespace {

// The steps of linear light the curve is looked up in: the steepest part of
// sRGB's curve climbs a level of 255 in about 1/3300 of it.
constexpr int kSteps = 16384;

using Matrix = double[9];

void times(const Matrix a, const Matrix b, Matrix out) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i * 3 + j] = a[i * 3] * b[j] + a[i * 3 + 1] * b[3 + j] + a[i * 3 + 2] * b[6 + j];
}

void apply(const Matrix a, const double v[3], double out[3]) {
    for (int i = 0; i < 3; ++i)
        out[i] = a[i * 3] * v[0] + a[i * 3 + 1] * v[1] + a[i * 3 + 2] * v[2];
}

// The XYZ of a white of chromaticity x, y, its Y 1.
void whiteOf(double x, double y, double out[3]) {
    out[0] = x / y;
    out[1] = 1;
    out[2] = (1 - x - y) / y;
}

// The inverse of L*a*b*'s f: the share of the white's X, Y or Z.
double finv(double t) {
    constexpr double delta = 6.0 / 29;
    return t > delta ? t * t * t : 3 * delta * delta * (t - 4.0 / 29);
}

double srgbCurve(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

} // namespace

LabColours::LabColours(double whiteX, double whiteY) {
    if (!std::isfinite(whiteX) || !std::isfinite(whiteY) || whiteX <= 0 || whiteY <= 0 ||
        whiteX + whiteY >= 1) {
        whiteX = 0.3457; // D50
        whiteY = 0.3585;
    }
    double white[3], d65[3];
    whiteOf(whiteX, whiteY, white);
    whiteOf(0.3127, 0.3290, d65);
    // Bradford's cone responses, and back.
    const Matrix bradford = {0.8951, 0.2664, -0.1614, -0.7502, 1.7135, 0.0367, 0.0389, -0.0685, 1.0296};
    const Matrix back = {0.9869929, -0.1470543, 0.1599627, 0.4323053, 0.5183603,
                         0.0492912, -0.0085287, 0.0400428, 0.9684867};
    double from[3], to[3];
    apply(bradford, white, from);
    apply(bradford, d65, to);
    const Matrix scale = {to[0] / from[0], 0, 0, 0, to[1] / from[1], 0, 0, 0, to[2] / from[2]};
    // XYZ of D65 into sRGB's linear red, green and blue (IEC 61966-2-1).
    const Matrix srgb = {3.2406, -1.5372, -0.4986, -0.9689, 1.8758, 0.0415, 0.0557, -0.2040, 1.0570};
    Matrix adapt, adapted, toSrgb;
    times(scale, bradford, adapted);
    times(back, adapted, adapt);
    times(srgb, adapt, toSrgb);
    // The shares of the white's X, Y and Z.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m_matrix[i * 3 + j] = toSrgb[i * 3 + j] * white[j];
    for (int v = 0; v < 256; ++v) {
        m_fy[v] = (v * 100.0 / 255 + 16) / 116;
        m_a[v] = static_cast<signed char>(v) / 500.0;
        m_b[v] = static_cast<signed char>(v) / 200.0;
    }
    m_curve.resize(kSteps);
    for (int i = 0; i < kSteps; ++i)
        m_curve[static_cast<size_t>(i)] =
            static_cast<std::uint8_t>(std::lround(255 * srgbCurve(double(i) / (kSteps - 1))));
}

void LabColours::toColours(const unsigned char* const lab[3], int sampleBytes, qint64 step,
                           std::uint32_t count, std::uint32_t* colours) const {
    const auto level = [this](double linear) {
        const double at = std::clamp(linear, 0.0, 1.0) * (kSteps - 1) + 0.5;
        return static_cast<std::uint32_t>(m_curve[static_cast<size_t>(at)]);
    };
    for (std::uint32_t x = 0; x < count; ++x) {
        const qint64 at = qint64(x) * step;
        double fy = 0, fx = 0, fz = 0;
        if (sampleBytes == 1) {
            fy = m_fy[lab[0][at]];
            fx = fy + m_a[lab[1][at]];
            fz = fy - m_b[lab[2][at]];
        } else {
            std::uint16_t l = 0;
            std::int16_t a = 0, b = 0;
            std::memcpy(&l, lab[0] + at, 2);
            std::memcpy(&a, lab[1] + at, 2);
            std::memcpy(&b, lab[2] + at, 2);
            fy = (l * 100.0 / 65535 + 16) / 116;
            fx = fy + a / 256.0 / 500;
            fz = fy - b / 256.0 / 200;
        }
        const double share[3] = {finv(fx), finv(fy), finv(fz)};
        double linear[3];
        apply(m_matrix, share, linear);
        colours[x] = level(linear[0]) | level(linear[1]) << 8 | level(linear[2]) << 16 | 0xFFu << 24;
    }
}

} // namespace ui
