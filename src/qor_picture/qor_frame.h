// The video frame records (an unpacked frame: image, GPU object and diffmap; a packed frame: bytes
// and diffmap), the base frame decoder and encoder that code nothing, their descriptors that name no
// codec, and qor::FrameCodecInfo, the description of a codec.
#ifndef QOR_PICTURE_FRAME_H
#define QOR_PICTURE_FRAME_H

#include "qor_api_picture.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_pluginWrappers.h"
#include "qor_wrapper.h"

#include <cstdint>

namespace qor {

// The codec description: names, the plane models, colour spaces and profiles handled, quality and
// lossless flags. A plain value record, serialized as a structure.
class FrameCodecInfo {
public:
    // The two-argument-free form takes no values; the long form below takes sixteen adjacent
    // bool_t arguments in the order of the fields, so two of them swapped still compile and must
    // be checked by eye against the field list.
    FrameCodecInfo();
    FrameCodecInfo(const String& codecName, const String& codecLongName, const String& codecDescription,
                   bool_t planesModelSingle, bool_t planesModel420, bool_t planesModel410, bool_t planesModel411,
                   bool_t planesModel422, bool_t planesModel444, bool_t colorSpaceRGB, bool_t colorSpaceBT601,
                   bool_t colorSpaceBT601FullRange, bool_t colorSpaceBT709, bool_t colorSpaceBT709FullRange,
                   bool_t codecProfileBaseline, bool_t codecProfileMain, bool_t codecProfileHigh,
                   bool_t variableQuality, bool_t lossless);
    FrameCodecInfo(const FrameCodecInfo& other);
    FrameCodecInfo& operator=(const FrameCodecInfo& other);
    virtual ~FrameCodecInfo();

    // The virtual pair is the entry point a derived description can override; the non-virtual
    // _This pair below carries this class's own level.
    virtual bool_t readSerialized(IDeserializer* deserializer);
    virtual bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag);

    void copy_Backwards(const FrameCodecInfo& other);
    bool_t readSerialized_This(IDeserializer* deserializer);
    // headerFlag is passed by reference, so a call can hand a result back through it, while
    // propertyPass and headerPass only select what the call does.
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag);

    String codecName;
    String codecLongName;
    String codecDescription;
    bool_t planesModelSingle;
    bool_t planesModel420;
    bool_t planesModel410;
    bool_t planesModel411;
    bool_t planesModel422;
    bool_t planesModel444;
    bool_t colorSpaceRGB;
    bool_t colorSpaceBT601;
    bool_t colorSpaceBT601FullRange;
    bool_t colorSpaceBT709;
    bool_t colorSpaceBT709FullRange;
    bool_t codecProfileBaseline;
    bool_t codecProfileMain;
    bool_t codecProfileHigh;
    bool_t variableQuality;
    bool_t lossless;
};

// Companion of a class with only init and release levels, implementing the abstract companion.
template <class Owner, class Abstract>
class InitReleaseReserved : public Abstract {
public:
    // Keeps a borrowed pointer: the companion adds no reference to its owner and never frees it,
    // so the owner must outlive every call made through the companion.
    explicit InitReleaseReserved(Owner* owner) : m_object(owner) { QOR_ASSERT(m_object != NULL); }
    // The qualified call bypasses virtual dispatch, so exactly the Owner level runs even when a
    // further derived class has an init_This of its own.
    void init_This() override { m_object->Owner::init_This(); }
    void release_This() override { m_object->Owner::release_This(); }
    // The companion deletes itself, so it must come from new, and its pointer is dead after this
    // call. The owner is not touched.
    void release() override { delete this; }

    Owner* m_object;
};

// The object-level operations of the frame classes that answer for their own class.
#define QOR_DECLARE_FRAME_CLASS_NAMES() \
    const String& getClassName() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

// Separate from the names list because the codec classes below take only the names, while
// UnpackedFrameData takes both. Each declaration ends in its own semicolon, so a use needs none.
#define QOR_DECLARE_FRAME_CLASS_WALKS() \
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override; \
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override; \
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;

class UnpackedFrameData;
class UnpackedFrameDataCompanion;

// The image, the GPU object and the diffmap are raw interface pointers, which is why copying is
// deleted: a memberwise copy would duplicate them, and the companion pointer, without any
// reference being taken.
class UnpackedFrameData : public WObject, public virtual IUnpackedFrameData {
public:
    UnpackedFrameData();
    ~UnpackedFrameData() override;

    QOR_DECLARE_FRAME_CLASS_NAMES()
    QOR_DECLARE_FRAME_CLASS_WALKS()
    QOR_IUNPACKED_FRAME_DATA_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();

    uint32_t m_width;
    uint32_t m_height;
    IImage* m_systemMemory;
    IObject* m_gpuMemory;
    IDiffmap* m_diffmap;
    // A pointer to a type that is only declared above, so this header does not need the
    // companion's definition.
    UnpackedFrameDataCompanion* m_unpackedFrameDataReserved;

private:
    UnpackedFrameData(const UnpackedFrameData&) = delete;
    UnpackedFrameData& operator=(const UnpackedFrameData&) = delete;
};

class PackedFrameData;
class PackedFrameDataCompanion;

// Unlike UnpackedFrameData, this record declares copy, read and write levels of its own, and takes
// its identity declarations from the general object macro instead of the two frame lists.
class PackedFrameData : public WObject, public virtual IPackedFrameData {
public:
    PackedFrameData();
    ~PackedFrameData() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IPACKED_FRAME_DATA_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const PackedFrameData* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    uint32_t m_width;
    uint32_t m_height;
    // Held by value, so the bytes go away with the object, while the diffmap beside it is a raw
    // pointer that needs explicit handling.
    Array<unsigned char> m_packedData;
    IDiffmap* m_diffmap;
    PackedFrameDataCompanion* m_packedFrameDataReserved;

private:
    PackedFrameData(const PackedFrameData&) = delete;
    PackedFrameData& operator=(const PackedFrameData&) = delete;
};

// The codec classes: (class, base wrapper, interface operation list).
#define QOR_FRAME_CODEC_CLASSES(X) \
    X(FrameDecoder, WObject, QOR_IFRAME_DECODER_OPERATIONS) \
    X(FrameEncoder, WObject, QOR_IFRAME_ENCODER_OPERATIONS) \
    X(FrameDecoderDescriptor, WObjectDescriptor, QOR_IFRAME_DECODER_DESCRIPTOR_OPERATIONS) \
    X(FrameEncoderDescriptor, WObjectDescriptor, QOR_IFRAME_ENCODER_DESCRIPTOR_OPERATIONS)

// Pastes the interface, companion and member names from Name. For FrameDecoder it yields a class
// deriving from WObject and IFrameDecoder, with a member m_FrameDecoderReserved of type
// InitReleaseReserved<FrameDecoder, FrameDecoderReserved>; those names must therefore exist before
// the list is expanded. init_This and release_This are empty because the companion pointer is the
// only field declared, but the companion template still calls them by name.
#define QOR_DECLARE_FRAME_CODEC_CLASS(Name, Base, OPERATIONS) \
    class Name : public Base, public virtual I##Name { \
    public: \
        Name(); \
        ~Name() override; \
        QOR_DECLARE_FRAME_CLASS_NAMES() \
        OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION) \
        void init_This() {} \
        void release_This() {} \
        InitReleaseReserved<Name, Name##Reserved>* m_##Name##Reserved; \
    \
    private: \
        Name(const Name&) = delete; \
        Name& operator=(const Name&) = delete; \
    };
// One expansion declares all four classes, so a new codec class is added as a row of the list,
// with its interface and abstract companion following the same naming.
QOR_FRAME_CODEC_CLASSES(QOR_DECLARE_FRAME_CODEC_CLASS)
#undef QOR_DECLARE_FRAME_CODEC_CLASS

} // namespace qor

#endif
