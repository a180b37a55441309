/* Writes grey_8x8.jpg and rgb_8x8.jpg with libjpeg at quality 90:
 *   cc make_jpeg.c -ljpeg -o make_jpeg && ./make_jpeg && cp rgb_8x8.jpg jpeg_named.png */
#include <stdio.h>
#include <jpeglib.h>

static void write_jpeg(const char* name, int components, J_COLOR_SPACE space)
{
    unsigned char rows[8][8 * 3];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8 * components; ++x) rows[y][x] = (unsigned char)(x * 10 + y * 20);
    struct jpeg_compress_struct info;
    struct jpeg_error_mgr error;
    FILE* file = fopen(name, "wb");
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = 8;
    info.image_height = 8;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < 8; ++y) {
        JSAMPROW row = rows[y];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    fclose(file);
}

int main(void)
{
    write_jpeg("grey_8x8.jpg", 1, JCS_GRAYSCALE);
    write_jpeg("rgb_8x8.jpg", 3, JCS_RGB);
    return 0;
}
