/*
 * Checks the records that carry video frames, the codec objects that refuse to do any work, and
 * the codec description with its defaults. A frame is read through its own interface and written
 * through its reserved companion, and both see the same data. Frames share their diffmap by
 * reference count, and the count doesn't include the creator's own hold, so the tests release the
 * map separately at the end.
 */
#include "picture_test_support.h"
#include "qor_frame.h"
#include "qor_pictureWrappers.h"
#include "qor_qbf.h"

using namespace pictureTest;

namespace {

class FrameRecords : public PictureModule {};

TEST_F(FrameRecords, UnpackedFrameCountsItsReferences)
{
    qor::IUnpackedFrameData* frame = qor_createObjectFromAssociatedName<qor::IUnpackedFrameData>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(0u, frame->getWidth());
    // The argument 1 asks for a reference along with the pointer, as the count further down shows.
    // A new frame has nothing to hand out and returns null.
    EXPECT_EQ(nullptr, frame->getSystemMemory(1));
    EXPECT_EQ(nullptr, frame->getDiffmap(1));
    qor::IDiffmap* map = qor_createObjectFromAssociatedName<qor::IDiffmap>();
    qor::UnpackedFrameDataReserved* companion = frame->getUnpackedFrameDataReserved();
    companion->setDiffmap(map);
    // The count of a new object starts at 0, so 1 means the frame is the one additional holder.
    EXPECT_EQ(1u, map->getRefCount());
    // Setting the map that is already held must leave the count alone; an extra reference here
    // would never be given back.
    companion->setDiffmap(map);
    EXPECT_EQ(1u, map->getRefCount());
    // Called with 1, the getter adds a reference for the caller, who has to release it. The packed
    // frame test passes 0 and releases nothing.
    qor::IDiffmap* held = frame->getDiffmap(1);
    EXPECT_EQ(2u, map->getRefCount());
    held->release();
    companion->setWidth(640);
    EXPECT_EQ(640u, frame->getWidth());
    // Setting null gives up the frame's reference. The map lives on at count 0 until the test's
    // own release.
    companion->setDiffmap(nullptr);
    EXPECT_EQ(0u, map->getRefCount());
    map->release();
    frame->release();
}

TEST_F(FrameRecords, PackedFrameClonesAndSerializes)
{
    qor::IPackedFrameData* frame = qor_createObjectFromAssociatedName<qor::IPackedFrameData>();
    qor::IDiffmap* map = qor_createObjectFromAssociatedName<qor::IDiffmap>();
    map->init(4, 4, 2, 2, 1);
    qor::PackedFrameDataReserved* companion = frame->getPackedFrameDataReserved();
    companion->setWidth(4);
    companion->setHeight(3);
    companion->getMutablePackedData().pushBackRange("\x01\x02\x03\x04\x05", 5);
    companion->setDiffmap(map);
    // A clone copies the packed bytes but shares the diffmap: the pointer is the same, and the
    // count of 2 stands for the frame and its copy.
    qor::IPackedFrameData* copy = dynamic_cast<qor::IPackedFrameData*>(frame->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(map, copy->getDiffmap(0));
    EXPECT_EQ(2u, map->getRefCount());
    EXPECT_EQ(5u, copy->getPackedData().getSize());
    copy->release();
    for (const std::string& format : documentFormats()) {
        std::string text;
        qor::IPackedFrameData* read = dynamic_cast<qor::IPackedFrameData*>(roundTrip(frame, format, &text));
        ASSERT_NE(read, nullptr) << format;
        EXPECT_EQ(3u, read->getHeight());
        EXPECT_EQ(5u, read->getPackedData().getSize());
        ASSERT_NE(nullptr, read->getDiffmap(0)) << format;
        // The map is written into the document with its contents, so the loaded frame has one of
        // its own: a 4x4 image in 2x2 blocks gives 4 cells.
        EXPECT_EQ(4u, read->getDiffmap(0)->getSize());
        if (format == "xml") {
            // The first line of the packed bytes 1 to 5, with two values on it. The cells of the
            // map are all 1, so the line can't come from there.
            EXPECT_NE(std::string::npos, text.find("        1 2 \n")) << text;
        }
        read->release();
    }
    // A frame without a map must survive the round trip too, and come back with null instead of an
    // empty map.
    companion->setDiffmap(nullptr);
    qor::IPackedFrameData* read = dynamic_cast<qor::IPackedFrameData*>(roundTrip(frame, "xml"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(nullptr, read->getDiffmap(0));
    read->release();
    map->release();
    frame->release();
}

TEST_F(FrameRecords, CodecsCodeNothing)
{
    qor::FrameCodecInfo requested;
    qor::FrameCodecInfo matched;
    // A marker value: the failed matches below must leave the output argument as it was.
    matched.codecName = "kept";
    qor::IFrameDecoder* decoder = qor_createObjectFromAssociatedName<qor::IFrameDecoder>();
    qor::IFrameEncoder* encoder = qor_createObjectFromAssociatedName<qor::IFrameEncoder>();
    qor::IFrameDecoderDescriptor* decoding = qor_createObjectFromAssociatedName<qor::IFrameDecoderDescriptor>();
    qor::IFrameEncoderDescriptor* encoding = qor_createObjectFromAssociatedName<qor::IFrameEncoderDescriptor>();
    ASSERT_TRUE(decoder && encoder && decoding && encoding);
    // All codec calls report failure, deinitialize included, so a caller can't take a false result
    // there as a sign of an earlier successful start.
    EXPECT_FALSE(decoder->initialize(requested));
    EXPECT_FALSE(decoder->decode(nullptr));
    EXPECT_FALSE(decoder->deinitialize());
    EXPECT_FALSE(encoder->initialize(requested, 1, 2, static_cast<qor::VideoEncodingModeEnum>(0), 3));
    EXPECT_FALSE(encoder->encode(nullptr));
    EXPECT_FALSE(encoder->deinitialize());
    EXPECT_STREQ("", decoding->getLibName().m_data);
    // The name may hold a null pointer, which EXPECT_STREQ treats as different from an empty
    // string, so null is mapped to the empty string first.
    EXPECT_STREQ("", encoding->getName().m_data != nullptr ? encoding->getName().m_data : "");
    EXPECT_EQ(0, static_cast<int>(encoding->getPriority()));
    EXPECT_FALSE(encoding->matchCodec(requested, matched));
    EXPECT_FALSE(decoding->matchCodec(requested, matched));
    EXPECT_STREQ("kept", matched.codecName.m_data);
    EXPECT_STREQ("FrameEncoderDescriptor", encoding->getClassName().m_data);
    decoder->release();
    encoder->release();
    decoding->release();
    encoding->release();
    // The wrappers reach the companions' levels.
    qor::WFrameDecoder* wrapper = new qor::WFrameDecoder();
    // Gives the wrapper the object that the following calls are forwarded to, so it has to come
    // before them.
    wrapper->initObjectInterface();
    wrapper->init_This();
    wrapper->release_This();
    wrapper->release();
}

TEST_F(FrameRecords, CodecInfoDefaultsAndFields)
{
    const qor::FrameCodecInfo info;
    const bool_t flags[] = {info.planesModelSingle,    info.planesModel420,       info.planesModel410,
                            info.planesModel411,       info.planesModel422,       info.planesModel444,
                            info.colorSpaceRGB,        info.colorSpaceBT601,      info.colorSpaceBT601FullRange,
                            info.colorSpaceBT709,      info.colorSpaceBT709FullRange, info.codecProfileBaseline,
                            info.codecProfileMain,     info.codecProfileHigh,     info.variableQuality,
                            info.lossless};
    // In the order of the flags above, the ones on by default are planesModel420, colorSpaceBT601,
    // the three codec profiles and variableQuality.
    const bool_t expected[] = {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 0};
    for (unsigned int index = 0; index < 16; ++index) EXPECT_EQ(expected[index], flags[index]) << index;
    // Three names followed by sixteen flags. Both planesModel410 and lossless are 0 by default, so
    // finding them set in the copy shows that the arguments arrived and were copied.
    qor::FrameCodecInfo named("h264", "H.264", "video", 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1);
    qor::FrameCodecInfo copied(named);
    EXPECT_STREQ("H.264", copied.codecLongName.m_data);
    EXPECT_EQ(1, copied.planesModel410);
    EXPECT_EQ(1, copied.lossless);
    // The copy must own its text: changing the source afterwards may not show in it.
    named.codecName = "changed";
    EXPECT_STREQ("h264", copied.codecName.m_data);
    // Assignment overwrites flags that were set: lossless goes from 1 back to the default 0.
    copied = info;
    EXPECT_EQ(0, copied.lossless);
}

} // namespace
