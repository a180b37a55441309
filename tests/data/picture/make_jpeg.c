/* Writes grey_8x8.jpg, rgb_8x8.jpg and the progressive rgb_16x16_progressive.jpg (4:2:0) with
 * libjpeg at quality 90:
 *   cc make_jpeg.c -ljpeg -o make_jpeg && ./make_jpeg && cp rgb_8x8.jpg jpeg_named.png */
#include <stdio.h>
#include <jpeglib.h>

static void write_jpeg(const char* name, int size, int components, J_COLOR_SPACE space, int progressive)
{
    unsigned char rows[16][16 * 3];
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size * components; ++x) rows[y][x] = (unsigned char)(x * 10 + y * 20);
    struct jpeg_compress_struct info;
    struct jpeg_error_mgr error;
    FILE* file = fopen(name, "wb");
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = size;
    info.image_height = size;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < size; ++y) {
        JSAMPROW row = rows[y];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    fclose(file);
}

int main(void)
{
    write_jpeg("grey_8x8.jpg", 8, 1, JCS_GRAYSCALE, 0);
    write_jpeg("rgb_8x8.jpg", 8, 3, JCS_RGB, 0);
    write_jpeg("rgb_16x16_progressive.jpg", 16, 3, JCS_RGB, 1);
    return 0;
}
