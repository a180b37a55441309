// The 4-byte kernels of one instruction set, included inside an anonymous namespace of that set's
// unit with QOR_YUV_TARGET (the set's target attribute) and QOR_YUV_LANES (pixels per vector step)
// defined: their instances never leave the unit, so no caller receives code of a set its processor
// lacks. The vector steps work on fixed arrays of QOR_YUV_LANES pixels that the compiler turns into
// the set's vector instructions; the tails take one column pair at a time with the same arithmetic.

// ---- YUV to RGB

// The chroma terms of one block: red, green (two separate shifts) and blue, as 16-bit high products.
template <bool VideoRange>
QOR_YUV_TARGET inline void chromaTerms4(int uSample, int vSample, int& red, int& green, int& blue)
{
    const YuvCoefficients& c = yuvCoefficients(VideoRange);
    // Scaling by 256 lets a shift of 16 stand for the shift of 8 on the plain product, and the
    // scaled sample still fits 16 bits (-32768 to 32512). A V sample of 255 in full range gives
    // 32512 * 403 >> 16 = 199, the same red as the 3-byte routine.
    const int cb = (uSample - 128) * 256;
    const int cr = (vSample - 128) * 256;
    red = (cr * c.redFromCr) >> 16;
    // Each product is rounded down by itself. With both samples at 129 in full range the two terms
    // are -1 and -1, so green drops by 2, where one shift over the sum would give -1.
    green = ((cb * c.greenFromCb) >> 16) + ((cr * c.greenFromCr) >> 16);
    blue = (cb * c.blueFromCb) >> 16;
}

template <bool VideoRange>
QOR_YUV_TARGET inline int luma4(int sample)
{
    if (!VideoRange) return sample;
    // Samples below black are cut to 0 before the chroma is added, so sample 10 counts as 0 here
    // but as -7 in the 3-byte routine.
    const int above = sample - 16 > 0 ? sample - 16 : 0;
    // The factor repeats lumaScale of YUV_STUDIO_RANGE as a literal; a change to one has to be
    // made to both.
    return (above * 298) >> 8;
}

template <bool OrderRGB>
QOR_YUV_TARGET inline void storePixel4(uint8_t* pixel, int luma, int red, int green, int blue)
{
    // orderRGB set: B, G, R, 255.
    pixel[OrderRGB ? 2 : 0] = yuvSaturate(luma + red);
    pixel[1] = yuvSaturate(luma + green);
    pixel[OrderRGB ? 0 : 2] = yuvSaturate(luma + blue);
    // The fourth byte is written as fully opaque whatever the channel order.
    pixel[3] = 255;
}

template <bool Interleaved, bool FirstU>
QOR_YUV_TARGET inline void chromaSamples(const uint8_t* u, const uint8_t* v, int column, int& uSample, int& vSample)
{
    // Interleaved layouts read through one pointer only, the one whose sample comes first: u for U
    // first, v for V first. The other pointer is ignored, so the partner sample must be the very
    // next byte. FirstU means nothing for planar chroma.
    if (!Interleaved) {
        uSample = u[column];
        vSample = v[column];
    } else if (FirstU) {
        uSample = u[2 * column];
        vSample = u[2 * column + 1];
    } else {
        vSample = v[2 * column];
        uSample = v[2 * column + 1];
    }
}

template <bool OrderRGB, bool Interleaved, bool FirstU, bool VideoRange>
QOR_YUV_TARGET void yuv2rgbRows4(int width, int height, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                                 int strideY, int strideU, int strideV, uint8_t* rgb, int strideRGB)
{
    // LANES has to be even, because a step handles LANES / 2 whole chroma samples.
    constexpr int LANES = QOR_YUV_LANES;
    const int pairs = width / 2;
    // With 16 lanes, a width of 38 gives 2 steps for 32 pixels and leaves pairs 16, 17 and 18 to
    // the tail. Only whole 2x2 blocks are converted, so the last column of an odd width and the
    // last row of an odd height are not written.
    const int steps = width / LANES;
    for (int rowPair = 0; rowPair < height / 2; ++rowPair) {
        const uint8_t* rowsY[2] = {y, y + strideY};
        uint8_t* rowsRGB[2] = {rgb, rgb + strideRGB};
        for (int step = 0; step < steps; ++step) {
            // The terms fit 16 bits with room to spare; the largest in size is studio blue at -128
            // * 538 >> 8 = -269.
            int16_t red[LANES / 2], green[LANES / 2], blue[LANES / 2];
            for (int lane = 0; lane < LANES / 2; ++lane) {
                int uSample, vSample, r, g, b;
                chromaSamples<Interleaved, FirstU>(u, v, step * LANES / 2 + lane, uSample, vSample);
                chromaTerms4<VideoRange>(uSample, vSample, r, g, b);
                red[lane] = static_cast<int16_t>(r);
                green[lane] = static_cast<int16_t>(g);
                blue[lane] = static_cast<int16_t>(b);
            }
            // The chroma terms are computed once per block and used for both rows; lane / 2 gives
            // two neighbouring pixels the same terms.
            for (int row = 0; row < 2; ++row) {
                const uint8_t* lumaRow = rowsY[row] + step * LANES;
                uint8_t* out = rowsRGB[row] + step * LANES * 4;
                for (int lane = 0; lane < LANES; ++lane)
                    storePixel4<OrderRGB>(out + lane * 4, luma4<VideoRange>(lumaRow[lane]), red[lane / 2],
                                          green[lane / 2], blue[lane / 2]);
            }
        }
        // The tail goes through the same helpers as the steps, so a pixel's value does not depend
        // on which loop reached it, nor on the lane count of the set.
        for (int pair = steps * LANES / 2; pair < pairs; ++pair) {
            int uSample, vSample, r, g, b;
            chromaSamples<Interleaved, FirstU>(u, v, pair, uSample, vSample);
            chromaTerms4<VideoRange>(uSample, vSample, r, g, b);
            for (int row = 0; row < 2; ++row)
                for (int column = 2 * pair; column < 2 * pair + 2; ++column)
                    storePixel4<OrderRGB>(rowsRGB[row] + column * 4, luma4<VideoRange>(rowsY[row][column]), r, g, b);
        }
        // Luma and RGB move on by two rows while chroma moves by one, as one chroma row serves two
        // picture rows.
        y += 2 * strideY;
        u += strideU;
        v += strideV;
        rgb += 2 * strideRGB;
    }
}

template <int Component, bool OrderRGB, bool Interleaved, bool FirstU, bool VideoRange>
QOR_YUV_TARGET void yuv2rgbKernel(int width, int height, const void* y, const void* u, const void* v, int strideY,
                                  int strideU, int strideV, void* rgb, int strideRGB)
{
    const uint8_t* luma = static_cast<const uint8_t*>(y);
    const uint8_t* cb = static_cast<const uint8_t*>(u);
    const uint8_t* cr = static_cast<const uint8_t*>(v);
    uint8_t* out = static_cast<uint8_t*>(rgb);
    // Component is a template constant, so the choice costs nothing per call. The 3-byte routine
    // gets no FirstU: it reads U and V through their own pointers, which already carry the order.
    if (Component == 3)
        qor_yuv2rgbPacked3(width, height, luma, cb, cr, strideY, strideU, strideV, out, strideRGB, OrderRGB, VideoRange,
                           Interleaved);
    else
        yuv2rgbRows4<OrderRGB, Interleaved, FirstU, VideoRange>(width, height, luma, cb, cr, strideY, strideU, strideV,
                                                                 out, strideRGB);
}

// ---- RGB to YUV

template <bool OrderRGB>
QOR_YUV_TARGET inline void channels4(const uint8_t* pixel, int& red, int& green, int& blue)
{
    // orderRGB set: B, G, R, X.
    red = pixel[OrderRGB ? 2 : 0];
    green = pixel[1];
    blue = pixel[OrderRGB ? 0 : 2];
}

template <bool VideoRange>
QOR_YUV_TARGET inline uint8_t lumaOf4(int red, int green, int blue)
{
    const YuvCoefficients& c = yuvCoefficients(VideoRange);
    // The weights are in 1/128 here, so the full-range sum of at most 127 * 255 = 32385 stays
    // within a signed 16-bit value. White comes out as 32385 >> 7 = 253, one less than from the
    // 3-byte routine.
    const int luma = (c.luma4[0] * red + c.luma4[1] * green + c.luma4[2] * blue) >> 7;
    return yuvSaturate(luma + c.lumaOffset);
}

// Halves round up, as in the byte average instruction of SSE2: 0 and 1 give 1.
QOR_YUV_TARGET inline int roundingAverage(int first, int second) { return (first + second + 1) >> 1; }

// U and V of a 2x2 block of 4-byte pixels: rounding averages down the columns, then across.
template <bool OrderRGB, bool VideoRange>
QOR_YUV_TARGET inline void chromaOf4(const uint8_t* top, const uint8_t* bottom, uint8_t& uSample, uint8_t& vSample)
{
    // Averages are taken by byte position and given their colours afterwards, so this loop is the
    // same for either channel order. Averaging down before across is part of the result: a top row
    // of 0, 2 over a bottom row of 1, 1 gives columns 1 and 2 and a mean of 2, while across first
    // would give 1.
    int mean[3];
    for (int channel = 0; channel < 3; ++channel)
        mean[channel] = roundingAverage(roundingAverage(top[channel], bottom[channel]),
                                        roundingAverage(top[4 + channel], bottom[4 + channel]));
    const int red = mean[OrderRGB ? 2 : 0], green = mean[1], blue = mean[OrderRGB ? 0 : 2];
    const YuvCoefficients& c = yuvCoefficients(VideoRange);
    // No clamp is needed, since the weights keep the result inside a byte: full-range pure blue
    // gives (127 * 255 >> 8) + 128 = 254, and any grey stays at 128.
    uSample = static_cast<uint8_t>(((c.u[0] * red + c.u[1] * green + c.u[2] * blue) >> 8) + 128);
    vSample = static_cast<uint8_t>(((c.v[0] * red + c.v[1] * green + c.v[2] * blue) >> 8) + 128);
}

template <bool Interleaved, bool FirstU>
QOR_YUV_TARGET inline void storeChroma(uint8_t* u, uint8_t* v, int column, uint8_t uSample, uint8_t vSample)
{
    // The mirror of chromaSamples: interleaved pairs are written through the leading pointer
    // alone, so both functions must keep the same byte order.
    if (!Interleaved) {
        u[column] = uSample;
        v[column] = vSample;
    } else if (FirstU) {
        u[2 * column] = uSample;
        u[2 * column + 1] = vSample;
    } else {
        v[2 * column] = vSample;
        v[2 * column + 1] = uSample;
    }
}

template <bool OrderRGB, bool Interleaved, bool FirstU, bool VideoRange>
QOR_YUV_TARGET void rgb2yuvRows4(int width, int height, const uint8_t* rgb, int strideRGB, uint8_t* y, uint8_t* u,
                                 uint8_t* v, int strideY, int strideU, int strideV)
{
    constexpr int LANES = QOR_YUV_LANES;
    const int pairs = width / 2;
    const int steps = width / LANES;
    for (int rowPair = 0; rowPair < height / 2; ++rowPair) {
        const uint8_t* rows[2] = {rgb, rgb + strideRGB};
        uint8_t* lumaRows[2] = {y, y + strideY};
        for (int step = 0; step < steps; ++step) {
            for (int row = 0; row < 2; ++row) {
                // A whole step of luma is gathered locally and stored by a second loop, so no
                // write to the plane falls between the reads of the input.
                uint8_t luma[LANES];
                const uint8_t* in = rows[row] + step * LANES * 4;
                for (int lane = 0; lane < LANES; ++lane) {
                    int red, green, blue;
                    channels4<OrderRGB>(in + lane * 4, red, green, blue);
                    luma[lane] = lumaOf4<VideoRange>(red, green, blue);
                }
                for (int lane = 0; lane < LANES; ++lane) lumaRows[row][step * LANES + lane] = luma[lane];
            }
            for (int lane = 0; lane < LANES / 2; ++lane) {
                const int column = step * LANES / 2 + lane;
                uint8_t uSample, vSample;
                // One chroma column spans two 4-byte pixels, hence 8 bytes per column in both
                // rows.
                chromaOf4<OrderRGB, VideoRange>(rows[0] + column * 8, rows[1] + column * 8, uSample, vSample);
                storeChroma<Interleaved, FirstU>(u, v, column, uSample, vSample);
            }
        }
        // The first tail pair is the first one the steps did not cover; when the width is a
        // multiple of LANES the loop does not run.
        for (int pair = steps * LANES / 2; pair < pairs; ++pair) {
            for (int row = 0; row < 2; ++row)
                for (int column = 2 * pair; column < 2 * pair + 2; ++column) {
                    int red, green, blue;
                    channels4<OrderRGB>(rows[row] + column * 4, red, green, blue);
                    lumaRows[row][column] = lumaOf4<VideoRange>(red, green, blue);
                }
            uint8_t uSample, vSample;
            chromaOf4<OrderRGB, VideoRange>(rows[0] + pair * 8, rows[1] + pair * 8, uSample, vSample);
            storeChroma<Interleaved, FirstU>(u, v, pair, uSample, vSample);
        }
        rgb += 2 * strideRGB;
        y += 2 * strideY;
        u += strideU;
        v += strideV;
    }
}

template <int Component, bool OrderRGB, bool Interleaved, bool FirstU, bool VideoRange>
QOR_YUV_TARGET void rgb2yuvKernel(int width, int height, const void* rgb, int strideRGB, void* y, void* u, void* v,
                                  int strideY, int strideU, int strideV)
{
    const uint8_t* in = static_cast<const uint8_t*>(rgb);
    uint8_t* luma = static_cast<uint8_t*>(y);
    uint8_t* cb = static_cast<uint8_t*>(u);
    uint8_t* cr = static_cast<uint8_t*>(v);
    // The signature has to match Rgb2YuvKernel exactly, as the address of each instance goes into
    // the table; the void pointers therefore get their byte type only here.
    if (Component == 3)
        qor_rgb2yuvPacked3(width, height, in, strideRGB, luma, cb, cr, strideY, strideU, strideV, OrderRGB, VideoRange,
                           Interleaved);
    else
        rgb2yuvRows4<OrderRGB, Interleaved, FirstU, VideoRange>(width, height, in, strideRGB, luma, cb, cr, strideY,
                                                                 strideU, strideV);
}

// The 24 instances of each direction, indexed [component 3/4][orderRGB][videoRange][layout].
#define QOR_YUV_LAYOUT_INSTANCES(Kernel, C, O, R) \
    {&Kernel<C, O, false, false, R>, &Kernel<C, O, true, true, R>, &Kernel<C, O, true, false, R>}
// False stands before true because the flags themselves index the table. Inside a row the layouts
// follow the YuvChromaLayout values: planar, U first, V first.
#define QOR_YUV_RANGE_INSTANCES(Kernel, C, O) \
    {QOR_YUV_LAYOUT_INSTANCES(Kernel, C, O, false), QOR_YUV_LAYOUT_INSTANCES(Kernel, C, O, true)}
#define QOR_YUV_ORDER_INSTANCES(Kernel, C) {QOR_YUV_RANGE_INSTANCES(Kernel, C, false), QOR_YUV_RANGE_INSTANCES(Kernel, C, true)}
// The 3-byte instances come first, matching the index componentRGB - 3 used by the lookup
// functions.
#define QOR_YUV_KERNEL_INSTANCES(Kernel) {QOR_YUV_ORDER_INSTANCES(Kernel, 3), QOR_YUV_ORDER_INSTANCES(Kernel, 4)}

// Naming the templates here is what instantiates them, so each unit that includes this text gets a
// table and kernels of its own, built with its own target and lane count.
const YuvKernelTables YUV_KERNEL_TABLES = {QOR_YUV_KERNEL_INSTANCES(yuv2rgbKernel), QOR_YUV_KERNEL_INSTANCES(rgb2yuvKernel)};
