#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace ui {

// CIE L*a*b* as a TIFF stores it, turned into the sRGB a screen shows, by
// the CIE's formulas: L*a*b* into XYZ relative to the file's white (D50,
// the white of a photo editor's L*a*b*, where the file names none), adapted
// to sRGB's white D65 as the eye adapts (Bradford), into sRGB's linear
// red, green and blue and along its curve. (libtiff's own conversion takes
// XYZ of D50 for D65 and a plain power of 2.4 for the curve: a grey comes out
// yellowish and too light.)
class LabColours {
public:
    // The white's chromaticity x, y (the TIFF's WhitePoint); one that is
    // no colour's is taken as D50.
    LabColours(double whiteX, double whiteY);

    // `count` pixels whose L*, a* and b* lie at `lab[0..2]`, each pixel's
    // `step` bytes after the last's: of 8 bits (L* 0 to 255 for 0 to 100,
    // a* and b* signed) or 16 (L* 0 to 65535, a* and b* signed in 256ths),
    // in the machine's order, as libtiff gives them. Out as colours in
    // libtiff's packed ABGR, opaque.
    void toColours(const unsigned char* const lab[3], int sampleBytes, qint64 step, std::uint32_t count,
                   std::uint32_t* colours) const;

private:
    // XYZ of the white's relative values (each its f inverse) into linear sRGB.
    double m_matrix[9] = {};
    // For 8 bits: L*'s f(Y); a*/500 and b*/200.
    double m_fy[256] = {};
    double m_a[256] = {};
    double m_b[256] = {};
    // Linear sRGB from 0 to 1 in kSteps steps, along the curve, 0 to 255.
    std::vector<std::uint8_t> m_curve;
};

} // namespace ui
