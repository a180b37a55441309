// The picture tests' fixture (a registry with the common, core and picture modules started) and
// builders of small images.
#ifndef QOR_TEST_PICTURE_TEST_SUPPORT_H
#define QOR_TEST_PICTURE_TEST_SUPPORT_H

#include "qor_applicationData.h"
#include "qor_coreMain.h"
#include "qor_fileContainer.h"
#include "qor_image.h"
#include "qor_memory.h"
#include "qor_pictureMain.h"
#include "qor_test_ctestVariables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace pictureTest {

// A fresh registry with the picture module started through its memoised start; the log goes to
// standard output so that tests can capture it.
class PictureModule : public testing::Test {
protected:
    void SetUp() override
    {
        m_data = new qor::ApplicationData();
        qor_setApplicationData(m_data);
        m_data->m_logFile = stdout;
        m_data->m_logFileOpened = 1;
        m_data->m_moduleEntryPoints[qor::MODULE_PICTURE] = &qor::pictureInitialize;
        ASSERT_TRUE(m_data->pictureInitialize());
    }
    void TearDown() override
    {
        // Replacing the registry frees the old one.
        m_data->deinitialize();
        qor_setApplicationData(nullptr);
    }

    qor::ApplicationData* m_data = nullptr;
};

// "signature: message" of every captured log line.
inline std::string loggedLines(const std::string& captured)
{
    std::string lines;
    size_t start = 0;
    while (start < captured.size()) {
        size_t end = captured.find('\n', start);
        if (end == std::string::npos) end = captured.size();
        const std::string line = captured.substr(start, end - start);
        const size_t source = line.find(" unknown ");
        lines += (source == std::string::npos ? line : line.substr(source + 9)) + "\n";
        start = end + 1;
    }
    return lines;
}

inline std::string logOf(const std::function<void()>& call)
{
    testing::internal::CaptureStdout();
    call();
    return loggedLines(testing::internal::GetCapturedStdout());
}

// A new image made by class name, initialised with the default pitch; the caller releases it.
inline qor::IImage* makeImage(unsigned int width, unsigned int height, qor::PixelFormatEnum format,
                              unsigned int pitch = 0)
{
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    if (image != nullptr) image->init(width, height, pitch, format, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_NONE, 0);
    return image;
}

// The same, its first row filled with bytes (further rows zero).
inline qor::IImage* makeImageWithRow(unsigned int width, qor::PixelFormatEnum format,
                                     const std::vector<unsigned char>& bytes, unsigned int height = 1)
{
    qor::IImage* image = makeImage(width, height, format);
    if (image == nullptr) return nullptr;
    std::memset(image->getData(), 0, image->getSize());
    std::memcpy(image->getData(), bytes.data(), bytes.size() < image->getSize() ? bytes.size() : image->getSize());
    return image;
}

inline std::vector<unsigned char> bytesOf(const qor::IImage* image, size_t offset, size_t count)
{
    const unsigned char* data = static_cast<const unsigned char*>(image->getData()) + offset;
    return std::vector<unsigned char>(data, data + count);
}

template <typename T>
std::vector<unsigned char> bytesOfValues(const std::vector<T>& values)
{
    std::vector<unsigned char> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// How far the process's peak resident size grew while the call ran, in bytes: a buffer made and
// cleared, however briefly, shows. -1 where the peak cannot be reset first (no /proc, an old kernel).
inline long long peakResidentGrowth(const std::function<void()>& call)
{
    const auto peak = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.compare(0, 6, "VmHWM:") == 0) return std::stoll(line.substr(6)) * 1024;
        return -1LL;
    };
    std::ofstream reset("/proc/self/clear_refs");
    if (!(reset << "5" << std::flush)) return -1;
    const long long before = peak();
    if (before < 0) return -1;
    call();
    return peak() - before;
}

// Leaves the framework allocator's freed blocks of up to 16 KB holding marker, as a heap that
// held other data would: the next blocks of those sizes come back with it.
inline void fillFreedHeap(unsigned char marker)
{
    std::vector<void*> blocks;
    for (unsigned long size = 8; size <= (16ul << 10); size += size < 1024 ? 8 : 256)
        for (int copy = 0; copy < 4; ++copy) {
            blocks.push_back(qor_malloc(size));
            std::memset(blocks.back(), marker, size);
        }
    for (void* block : blocks) qor_free(block);
}

// The two markers a heap is left holding by fillFreedHeap: what a module makes holds nothing of the
// heap's bytes when it is the same after either.
inline std::vector<unsigned char> heapMarkers() { return {0x11, 0xEE}; }

// What make gives after the heap held each marker, in their order.
inline std::vector<std::string> madeAfterEachHeapMarker(const std::function<std::string()>& make)
{
    std::vector<std::string> made;
    for (const unsigned char marker : heapMarkers()) {
        fillFreedHeap(marker);
        made.push_back(make());
    }
    return made;
}

// The image's pixel memory as one string, for comparisons that print both sides.
inline std::string pixelMemoryOf(const qor::IImage* image)
{
    return std::string(static_cast<const char*>(image->getData()), image->getSize());
}

// The four serializer families of the documents.
inline std::vector<std::string> documentFormats() { return {"raw", "qbf", "xml", "json"}; }

// The object saved as a document of the format and loaded back (null when either fails); the
// document's bytes go to text when given.
inline qor::IObject* roundTrip(qor::IObject* object, const std::string& format, std::string* text = nullptr)
{
    qor::Array<unsigned char> bytes;
    if (!qor_saveToData(object, bytes, format.c_str(), 0, "")) return nullptr;
    if (text != nullptr) text->assign(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
    return qor_loadFromData(bytes, format.c_str(), "");
}

} // namespace pictureTest

#endif
