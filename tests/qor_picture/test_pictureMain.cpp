/*
 * Tests the start of the picture module against the registry held in m_data. The first test
 * creates each registered class by name, then checks the format tables by lookup and by size,
 * starts the module again and stops it. The second passes a null registry and expects a refusal
 * with one log line. Both rely on the PictureModule fixture having set up the registry before the
 * body runs.
 */
#include "picture_test_support.h"
#include "qor_exporter.h"
#include "qor_importer.h"

using namespace pictureTest;

namespace {

class PictureStart : public PictureModule {};

TEST_F(PictureStart, RegistersTheTenClassesAndFormats)
{
    const char* const names[] = {"Diffmap", "Palette", "JpegFormatInfo", "Image", "UnpackedFrameData",
                                 "PackedFrameData", "FrameDecoder", "FrameDecoderDescriptor", "FrameEncoder",
                                 "FrameEncoderDescriptor"};
    for (const char* name : names) {
        qor::IObject* object = qor_createObjectFromName(name);
        // A null object ends the test here, because the lines below dereference it.
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(name, object->getClassName().m_data);
        EXPECT_EQ(100u, object->getClassVersion());
        object->release();
    }
    EXPECT_STREQ("raw", m_data->m_serializerFileFormats.find("rmg")->m_second.m_data);
    EXPECT_STREQ("qbf", m_data->m_serializerFileFormats.find("qmg")->m_second.m_data);
    const char* const imports[] = {"bmp", "jpg", "jpeg", "png", "tga", "psd", "pnm", "ppm", "pgm", "pic", "hdr"};
    for (const char* format : imports) {
        // Callbacks are keyed by class GUID and format together, so the same extension could be
        // registered for another class without clashing.
        EXPECT_NE(m_data->m_importFromFileCallbacks.end(),
                  m_data->m_importFromFileCallbacks.find(qor::Pair<guid_t, qor::String>(QOR_IMAGE_CLASS_GUID, format)))
            << format;
        EXPECT_NE(m_data->m_importFromDataCallbacks.end(),
                  m_data->m_importFromDataCallbacks.find(qor::Pair<guid_t, qor::String>(QOR_IMAGE_CLASS_GUID, format)));
    }
    // Eleven equals the length of the list above, so an additional import format fails here until
    // the list names it.
    EXPECT_EQ(11u, m_data->m_importFromFileCallbacks.getSize());
    EXPECT_EQ(5u, m_data->m_exportToFileCallbacks.getSize());
    EXPECT_EQ(5u, m_data->m_exportToDataCallbacks.getSize());
    EXPECT_EQ(m_data->m_importFromFileCallbacks.end(),
              m_data->m_importFromFileCallbacks.find(qor::Pair<guid_t, qor::String>(QOR_IMAGE_CLASS_GUID, "gif")));
    // A second start request registers nothing again.
    const unsigned long allocators = m_data->m_objectAllocators.getSize();
    EXPECT_TRUE(m_data->pictureInitialize());
    EXPECT_EQ(allocators, m_data->m_objectAllocators.getSize());
    EXPECT_EQ(&qor::pictureDeinitialize, *m_data->m_deinitializers.begin());
    EXPECT_EQ("", logOf([] { qor::pictureDeinitialize(); }));
}

TEST_F(PictureStart, NullDataLeavesTheRegistry)
{
    const std::string log = logOf([] { EXPECT_FALSE(qor::pictureInitialize(nullptr)); });
    // The refused start must not replace the current registry.
    EXPECT_EQ(m_data, qor_getApplicationData());
    EXPECT_EQ("bool_t qor::pictureInitialize(ApplicationData*): Application data is NULL, cannot initialize "
              "component module: picture\n",
              log);
}

} // namespace
