// Uniform buffer descriptors and uniform buffers: IDs as positions, the take-over of the caller's
// reference, the buffer size, deep copies, the ID cap and the stored lists.
#include "graphics_test_support.h"
#include "qor_uniformBuffer.h"

#include <string>

namespace {

// Checks uniform buffer descriptors, which list the variables of a buffer, and uniform buffers,
// which hold their values. In both, an ID is a position in a list that may contain null gaps, and
// a successful insert takes over the caller's reference while a refused one leaves it with the
// caller. The tests build up a list, compare sizes and ownership, then send it through each
// document format and finally clear it. The fixture registers both classes so that they can be
// created by interface and loaded again.
class UniformBuffers : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        graphicsTest::StartedCore::SetUp();
        graphicsTest::registerGraphicsClass<qor::IUniformBuffer, qor::UniformBuffer>(m_data);
        graphicsTest::registerGraphicsClass<qor::IUniformBufferDescriptor, qor::UniformBufferDescriptor>(m_data);
    }

    // Every T gets the same descriptor type and empty texts, because the tests look only at
    // identity and size, and the size follows T. The result carries one reference, which passes to
    // the list it is pushed to.
    template <typename T>
    static qor::IVariableDescriptor<T>* descriptorOf(const char* name)
    {
        return qor_createVariableDescriptor<T>(name, qor::DESCRIPTOR_TYPE_COLOR, "", "", "", "", T());
    }
};

} // namespace

TEST_F(UniformBuffers, DescriptorIDsSizesAndReplacement)
{
    qor::UniformBufferDescriptor* descriptor = new qor::UniformBufferDescriptor();
    EXPECT_EQ(0u, descriptor->getBufferSize());
    EXPECT_EQ(nullptr, descriptor->getUniformDescriptor(0));
    EXPECT_EQ(nullptr, descriptor->getUniformDescriptors());
    descriptor->setDirty(0);
    descriptor->setName("material");
    descriptor->setTypeName("materialUBO");
    descriptor->setBindingPoint(2);
    // Setting the name, type name and binding point leaves the dirty flag alone; pushing a
    // descriptor below sets it.
    EXPECT_FALSE(descriptor->isDirty());
    auto* colour = descriptorOf<qor::ColorRGBA<float> >("color");
    descriptor->pushUniformDescriptor(colour);
    descriptor->pushUniformDescriptor(descriptorOf<qor::Matrix4x4<float> >("matrix"));
    descriptor->pushUniformDescriptor(descriptorOf<float>("time"));
    EXPECT_TRUE(descriptor->isDirty());
    EXPECT_EQ(colour, descriptor->getUniformDescriptor(0));
    EXPECT_EQ(0u, colour->getRefCount());  // the list holds the caller's reference
    // Four floats for the colour, sixteen for the matrix and one for the time: 16 + 64 + 4 = 84
    // bytes.
    EXPECT_EQ(84u, descriptor->getBufferSize());

    // At the count: refused, and the descriptor stays the caller's.
    auto* extra = descriptorOf<float>("extra");
    // With three entries the valid IDs are 0 to 2, so 3 is refused and the list does not grow. As
    // the reference was not taken, the same object can be used for the next replacement.
    EXPECT_FALSE(descriptor->replaceUniformDescriptor(3, extra));
    EXPECT_EQ(3u, descriptor->getUniformDescriptors()->getSize());
    EXPECT_TRUE(descriptor->replaceUniformDescriptor(1, extra));
    EXPECT_EQ(extra, descriptor->getUniformDescriptor(1));
    // The 64-byte matrix gave way to a 4-byte float: 84 - 64 + 4 = 24.
    EXPECT_EQ(24u, descriptor->getBufferSize());
    descriptor->pushUniformDescriptor(nullptr);  // a gap adds nothing
    EXPECT_EQ(24u, descriptor->getBufferSize());

    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        qor::IObject* loaded = graphicsTest::roundTrip(descriptor, format);
        auto* read = dynamic_cast<qor::UniformBufferDescriptor*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("material", read->getName().m_data);
        EXPECT_STREQ("materialUBO", read->getTypeName().m_data);
        EXPECT_EQ(2u, read->getBindingPoint());
        ASSERT_NE(nullptr, read->getUniformDescriptors());
        // The null entry is stored as well: three descriptors and the gap give 4. Dropping gaps
        // would shift the IDs of whatever follows them.
        EXPECT_EQ(4u, read->getUniformDescriptors()->getSize());
        EXPECT_EQ(24u, read->getBufferSize());
        loaded->release();
    }
    descriptor->clear();
    EXPECT_EQ(0u, descriptor->getBindingPoint());
    EXPECT_EQ(nullptr, descriptor->getUniformDescriptors());
    descriptor->release();
}

TEST_F(UniformBuffers, ValuesByIDWithGapsAndTheCap)
{
    qor::IUniformBuffer* buffer = qor_createObject<qor::IUniformBuffer>();
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(nullptr, buffer->getUniformValue(0));
    qor::IVariableValue<float>* value = qor_createVariableValue("time", 2.5f);
    // Inserting at 3 into a buffer without a list makes four entries, with 0 to 2 left null.
    EXPECT_TRUE(buffer->insertUniformValue(3, value));
    EXPECT_EQ(4u, buffer->getUniformValues()->getSize());
    EXPECT_EQ(nullptr, buffer->getUniformValue(1));
    EXPECT_EQ(value, buffer->getUniformValue(3));
    EXPECT_EQ(0u, value->getRefCount());
    // Replacing drops the old value (ASan would see a leak or a double release otherwise).
    EXPECT_TRUE(buffer->insertUniformValue(3, qor_createVariableValue("time", 4.0f)));
    // Fills the gap at 0, so the count stays 4.
    EXPECT_TRUE(buffer->insertUniformValue(0, qor_createVariableValue("color", qor::ColorRGBA<float>(1, 0, 0, 1))));
    EXPECT_EQ(4u, buffer->getUniformValues()->getSize());

    // A clone owns values of its own.
    qor::IObject* cloned = buffer->clone();
    auto* clone = dynamic_cast<qor::UniformBuffer*>(cloned);
    ASSERT_NE(nullptr, clone);
    ASSERT_NE(nullptr, clone->getUniformValue(3));
    // Different pointers show that the value was copied, not shared; the gap at 2 stays a gap in
    // the clone.
    EXPECT_NE(buffer->getUniformValue(3), clone->getUniformValue(3));
    EXPECT_EQ(nullptr, clone->getUniformValue(2));
    cloned->release();

    // IDs from files are capped: the list stays as it was and the value stays the caller's.
    qor::IVariableValue<float>* far = qor_createVariableValue("far", 1.0f);
    // Starts as true, so that the check below passes only if the call really returned false.
    bool_t inserted = 1;
    // 0xFFFFFFFE is 4294967294. Without the limit, the list would have to grow to 4294967295
    // entries to reach that position.
    const std::string log = objectTest::logOf([&] { inserted = buffer->insertUniformValue(0xFFFFFFFEu, far); });
    EXPECT_FALSE(inserted);
    EXPECT_NE(std::string::npos, log.find("Uniform ID 4294967294 is above the limit of 1024")) << log;
    EXPECT_EQ(4u, buffer->getUniformValues()->getSize());
    far->release();

    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        qor::IObject* loaded = graphicsTest::roundTrip(buffer, format);
        auto* read = dynamic_cast<qor::UniformBuffer*>(loaded);
        ASSERT_NE(nullptr, read);
        ASSERT_NE(nullptr, read->getUniformValues());
        EXPECT_EQ(4u, read->getUniformValues()->getSize());
        EXPECT_EQ(nullptr, read->getUniformValue(1));
        auto* time = dynamic_cast<qor::IVariableValue<float>*>(read->getUniformValue(3));
        ASSERT_NE(nullptr, time);
        // 4.0 is the replacement value; the 2.5 first stored under this ID is gone.
        EXPECT_EQ(4.0f, time->getValue());
        loaded->release();
    }
    // The flag is reset first, so the check after clearing shows that dropping the list does not
    // mark the buffer dirty.
    buffer->setDirty(0);
    buffer->clearUniformValues();
    EXPECT_EQ(nullptr, buffer->getUniformValues());
    EXPECT_FALSE(buffer->isDirty());
    // Without a list: a null reference that reads back as none.
    for (const std::string& format : graphicsTest::documentFormats()) {
        qor::IObject* loaded = graphicsTest::roundTrip(buffer, format);
        auto* read = dynamic_cast<qor::UniformBuffer*>(loaded);
        ASSERT_NE(nullptr, read) << format;
        EXPECT_EQ(nullptr, read->getUniformValues()) << format;
        loaded->release();
    }
    buffer->release();
}
