// Class GUID constants of every framework class, in one table.
//
// Each constant is parsed from its text at compile time, so every translation unit sees the same
// 16 bytes from the start and no static-initialisation order is involved. Class GUIDs are compared
// by value. Subsystems append their classes to QOR_CLASS_GUIDS as they land: one line per class,
//     X(QOR_<CLASS_NAME>_CLASS_GUID, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx")
// Several constants may share one text; such classes cannot be told apart by a class test.
#ifndef QOR_API_CLASS_GUIDS_H
#define QOR_API_CLASS_GUIDS_H

#include "qor_types.h"

namespace qor {
namespace classGUIDText {

// Reached only while parsing a malformed text, which makes the constant's definition ill-formed.
inline unsigned char malformedClassGUIDText() { return 0; }

constexpr unsigned char hexDigit(char c)
{
    return (c >= '0' && c <= '9')   ? static_cast<unsigned char>(c - '0')
           : (c >= 'a' && c <= 'f') ? static_cast<unsigned char>(c - 'a' + 10)
                                    : malformedClassGUIDText();
}

// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower-case digits, two per byte in memory order.
constexpr guid_t parse(const char (&text)[37])
{
    guid_t guid{};
    unsigned int position = 0;
    for (unsigned int byte = 0; byte < 16; ++byte) {
        if (position == 8 || position == 13 || position == 18 || position == 23) {
            if (text[position] != '-') malformedClassGUIDText();
            ++position;
        }
        guid.m_bytes[byte] = static_cast<unsigned char>(hexDigit(text[position]) * 16 + hexDigit(text[position + 1]));
        position += 2;
    }
    return guid;
}

} // namespace classGUIDText
} // namespace qor

#define QOR_CLASS_GUIDS(X) \
    /* object model and application registry */ \
    X(QOR_OBJECT_CLASS_GUID, "98880ce6-8e7d-4d88-89a8-8a97997c03b1") \
    X(QOR_DEFERRED_FILE_OBJECT_CLASS_GUID, "a03b5026-7714-4049-a21b-f4d78362fd25") \
    X(QOR_DATA_FORMAT_INFO_CLASS_GUID, "7f849d33-5751-42e5-9bad-c274629a89b0") \
    X(QOR_NATIVE_FORMAT_INFO_CLASS_GUID, "8fb966fc-c151-4269-b544-738bc877e5ec") \
    X(QOR_COMPRESSION_INFO_CLASS_GUID, "ec790a5c-5313-4441-a3d7-786e2b3beaa2") \
    X(QOR_LZ4_COMPRESSION_INFO_CLASS_GUID, "9f0809ca-0ecd-4897-83e1-588af18477f4") \
    X(QOR_ZIP_COMPRESSION_INFO_CLASS_GUID, "d3605c49-dab5-4c91-83c4-9ceef6435737") \
    X(QOR_COMPRESSED_OBJECT_CLASS_GUID, "83582bd1-560c-4772-b68e-12b81a8d53cf") \
    X(QOR_INPUT_STREAM_MEMORY_CLASS_GUID, "1528a7d5-1371-4f32-986f-1b21de73f7d5") \
    X(QOR_OUTPUT_STREAM_MEMORY_CLASS_GUID, "870fbe69-517c-4cbc-acba-c207c59c09b6") \
    X(QOR_MEMORY_STREAM_CLASS_GUID, "fd6991b9-589b-4729-915f-a8760c4dc9df") \
    X(QOR_IO_STREAM_MEMORY_CLASS_GUID, "49fc60c0-7906-4a36-8ded-57f72ce0b3a0") \
    X(QOR_OBJECT_DESCRIPTOR_CLASS_GUID, "fc3419a7-44c3-410a-b08e-17b05902d80f") \
    X(QOR_PLUGIN_MODULE_CLASS_GUID, "d455c815-3c90-4884-aced-45a36b9d3c36") \
    X(QOR_PLUGIN_MODULES_MANAGER_CLASS_GUID, "615bb565-60d4-49d6-9587-fcb8f78045ed") \
    /* serialization framework */ \
    X(QOR_SERIALIZER_CLASS_GUID, "aba150e1-f34f-4119-a0e1-386ec3795386") \
    X(QOR_DESERIALIZER_CLASS_GUID, "41cd34a3-79f9-43dd-b29f-4812c7d7576e")

#define QOR_DEFINE_CLASS_GUID(name, text) inline constexpr guid_t name = qor::classGUIDText::parse(text);
QOR_CLASS_GUIDS(QOR_DEFINE_CLASS_GUID)
#undef QOR_DEFINE_CLASS_GUID

#endif
