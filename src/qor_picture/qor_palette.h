// qor::Palette: the colour table of indexed images, entries of one pixel format laid out as pixels
// of that format. Registered under "Palette".
#ifndef QOR_PICTURE_PALETTE_H
#define QOR_PICTURE_PALETTE_H

#include "qor_api_picture.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_wrapper.h"

#include <cstdint>

namespace qor {

QOR_DECLARE_BACKWARDS_RESERVED_OF(PaletteBackwardsReserved, Palette, IPalette, PaletteReserved)

class Palette : public WObject, public virtual IPalette {
public:
    Palette();
    ~Palette() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IPALETTE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const Palette* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    uint32_t m_numOfIndices;
    PixelFormatEnum m_format;
    Array<unsigned char> m_data;
    PaletteBackwardsReserved* m_paletteReserved;

private:
    Palette(const Palette&) = delete;
    Palette& operator=(const Palette&) = delete;
};

// The palette's name callback of "format": the image's names without the planar YUV formats.
bool_t constantMapCallbackPalettePixelFormatEnum(String& name, int32_t& value, bool_t nameToValue);

} // namespace qor

#endif
