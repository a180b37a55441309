// qor::Diffmap: the grid of changed blocks of an image, one byte per block (non-zero: changed).
// Registered under "Diffmap".
#ifndef QOR_PICTURE_DIFFMAP_H
#define QOR_PICTURE_DIFFMAP_H

#include "qor_api_picture.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_wrapper.h"

#include <cstdint>

namespace qor {

QOR_DECLARE_BACKWARDS_RESERVED_OF(DiffmapBackwardsReserved, Diffmap, IDiffmap, DiffmapReserved)

class Diffmap : public WObject, public virtual IDiffmap {
public:
    Diffmap();
    ~Diffmap() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IDIFFMAP_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const Diffmap* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    uint32_t m_imageWidth;
    uint32_t m_imageHeight;
    uint32_t m_hBlocks;
    uint32_t m_vBlocks;
    uint32_t m_blockWidth;
    uint32_t m_blockHeight;
    Array<unsigned char> m_data;
    DiffmapBackwardsReserved* m_diffmapReserved;

private:
    // The cells of the grid that the array really holds (the grid itself may claim more after a read).
    uint64_t getCellCount() const;
    bool isGridHeld() const;

    Diffmap(const Diffmap&) = delete;
    Diffmap& operator=(const Diffmap&) = delete;
};

// Blocks of blockSize pixels covering size pixels: (size - 1) / blockSize + 1.
uint32_t qor_getDiffmapBlockCount(uint32_t size, uint32_t blockSize);

} // namespace qor

#endif
