#include "qor_screenGrabber.h"

#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_color.h"
#include "qor_log.h"
#include "qor_systemMain.h"

#include <cstring>

// Last: the X headers' macros must not reach the framework's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qor {

namespace {

const char* const INITIALIZE_SIGNATURE = "virtual bool_t qor::XlibScreenGrabber::initialize()";
const char* const GRAB_SCREEN_SIGNATURE = "virtual qor::IScreenData* qor::XlibScreenGrabber::grabScreen(bool_t*)";

// Captures are compared in blocks of this many pixels a side.
constexpr unsigned int DIFFMAP_BLOCK_SIZE = 32;
// The highest pixel format value with a descriptor.
constexpr int LAST_DESCRIBED_PIXEL_FORMAT = 127;
constexpr unsigned int RGB_COLOR_MODEL = 5;

void warnGrab(const char* format, int value = 0)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", GRAB_SCREEN_SIGNATURE, format, value);
}

// Replaces a counted reference by another (null allowed), adding the new reference first.
template <class T>
void replaceReference(T*& stored, T* object)
{
    T* added = object != nullptr ? dynamic_cast<T*>(object->addRef()) : nullptr;
    if (stored != nullptr) stored->release();
    stored = added;
}

template <class T>
T* borrowOrAdd(T* stored, bool_t addReference)
{
    if (addReference && stored != nullptr) stored->addRef();
    return stored;
}

} // namespace

PixelFormatEnum getScreenPixelFormat(unsigned int bitsPerPixel, unsigned long redMask, unsigned long greenMask,
                                     unsigned long blueMask)
{
    bool_t redFirst = redMask < blueMask ? 1 : 0;
    switch (bitsPerPixel / 8) {
    case 1:
        return PIXEL_FORMAT_LUMINANCE_8;
    case 2:
        // The packed 16-bit format whose red, green and blue masks are the visual's.
        for (int value = 0; value <= LAST_DESCRIBED_PIXEL_FORMAT; ++value) {
            PixelFormatDescriptor descriptor = {};
            if (!qor_getPixelFormatDescriptor(static_cast<PixelFormatEnum>(value), descriptor)) continue;
            if (descriptor.bytesPerPixel == 2 && descriptor.colorModel == RGB_COLOR_MODEL && descriptor.bits[3] == 0 &&
                descriptor.mask[0] == redMask && descriptor.mask[1] == greenMask && descriptor.mask[2] == blueMask)
                return static_cast<PixelFormatEnum>(value);
        }
        return PIXEL_FORMAT_NONE;
    case 3:
        return redFirst ? PIXEL_FORMAT_RGB_24 : PIXEL_FORMAT_BGR_24;
    case 4:
        // The X padding byte is labelled as alpha.
        return redFirst ? PIXEL_FORMAT_RGBA_32 : PIXEL_FORMAT_BGRA_32;
    default:
        return PIXEL_FORMAT_NONE;
    }
}

// ---- screen data

ScreenData::Reserved::Reserved(ScreenData* screenData) : m_object(screenData) { QOR_ASSERT(m_object != NULL); }
void ScreenData::Reserved::setSystemMemory(IImage* image) { replaceReference(m_object->m_systemMemory, image); }
void ScreenData::Reserved::setGPUMemory(IObject* object) { replaceReference(m_object->m_gpuMemory, object); }
void ScreenData::Reserved::setDiffmap(IDiffmap* diffmap) { replaceReference(m_object->m_diffmap, diffmap); }

ScreenData::ScreenData() : m_systemMemory(nullptr), m_gpuMemory(nullptr), m_diffmap(nullptr), m_screenDataReserved(nullptr)
{
    initObjectInterface();
    m_screenDataReserved = new Reserved(this);
    init_This();
}

ScreenData::~ScreenData()
{
    release_This();
    m_screenDataReserved->release();
}

QOR_DEFINE_OBJECT_NAMES(ScreenData, WObject, IScreenData, QOR_SCREEN_DATA_CLASS_GUID)
QOR_DEFINE_OBJECT_WALKS(ScreenData, WObject)
unsigned int ScreenData::getClassVersion() const { return 100; }

void ScreenData::init_This()
{
    m_systemMemory = nullptr;
    m_gpuMemory = nullptr;
    m_diffmap = nullptr;
}

void ScreenData::release_This()
{
    replaceReference(m_systemMemory, static_cast<IImage*>(nullptr));
    replaceReference(m_gpuMemory, static_cast<IObject*>(nullptr));
    replaceReference(m_diffmap, static_cast<IDiffmap*>(nullptr));
}

IImage* ScreenData::getSystemMemory(bool_t addReference) const { return borrowOrAdd(m_systemMemory, addReference); }
IObject* ScreenData::getGPUMemory(bool_t addReference) const { return borrowOrAdd(m_gpuMemory, addReference); }
IDiffmap* ScreenData::getDiffmap(bool_t addReference) const { return borrowOrAdd(m_diffmap, addReference); }
ScreenDataReserved* ScreenData::getScreenDataReserved() const { return m_screenDataReserved; }

// ---- platform-neutral grabber

ScreenGrabber::Reserved::Reserved(ScreenGrabber* screenGrabber) : m_object(screenGrabber)
{
    QOR_ASSERT(m_object != NULL);
}

ScreenGrabber::ScreenGrabber() : m_screenGrabberReserved(nullptr)
{
    initObjectInterface();
    m_screenGrabberReserved = new Reserved(this);
    init_This();
}

ScreenGrabber::~ScreenGrabber()
{
    release_This();
    m_screenGrabberReserved->release();
}

QOR_DEFINE_OBJECT_NAMES(ScreenGrabber, WObject, IScreenGrabber, QOR_SCREEN_GRABBER_CLASS_GUID)
unsigned int ScreenGrabber::getClassVersion() const { return 100; }

void ScreenGrabber::init_This() { m_screenName = ""; }
void ScreenGrabber::release_This() { m_screenName.clear(); }

const String& ScreenGrabber::getScreenName() const { return m_screenName; }
void ScreenGrabber::setScreenName(const String& name) { m_screenName = name; }
unsigned int ScreenGrabber::getScreenWidth() const { return 0; }
unsigned int ScreenGrabber::getScreenHeight() const { return 0; }
bool_t ScreenGrabber::initialize() { return 0; }
bool_t ScreenGrabber::refresh() { return 0; }
IScreenData* ScreenGrabber::grabScreen(bool_t*) { return nullptr; }
ScreenGrabberReserved* ScreenGrabber::getScreenGrabberReserved() const { return m_screenGrabberReserved; }

// ---- X11 grabber

XlibScreenGrabber::XlibScreenGrabber() { init_This(); }

XlibScreenGrabber::~XlibScreenGrabber() { release_This(); }

const String& XlibScreenGrabber::getClassName() const
{
    static const String className("XlibScreenGrabber");
    return className;
}
unsigned int XlibScreenGrabber::getClassVersion() const { return 100; }
const guid_t& XlibScreenGrabber::getClassGUID() const { return QOR_XLIB_SCREEN_GRABBER_CLASS_GUID; }
bool_t XlibScreenGrabber::findClassGUID(const guid_t& guid) const
{
    return guid == QOR_XLIB_SCREEN_GRABBER_CLASS_GUID ? 1 : ScreenGrabber::findClassGUID(guid);
}
IObject* XlibScreenGrabber::findInterfaceObjectByClassGUID(const guid_t& guid) const
{
    if (guid == QOR_XLIB_SCREEN_GRABBER_CLASS_GUID) return const_cast<XlibScreenGrabber*>(this);
    return ScreenGrabber::findInterfaceObjectByClassGUID(guid);
}

void XlibScreenGrabber::initScreenResources()
{
    m_screen = 0;
    m_prevImage = nullptr;
}

void XlibScreenGrabber::releaseScreenResources()
{
    if (m_prevImage != nullptr) m_prevImage->release();
    m_prevImage = nullptr;
}

void XlibScreenGrabber::init_This()
{
    m_display = nullptr;
    m_screenWidth = 0;
    m_screenHeight = 0;
    m_initialized = 0;
    initScreenResources();
}

void XlibScreenGrabber::release_This() { releaseScreenResources(); }

unsigned int XlibScreenGrabber::getScreenWidth() const { return static_cast<unsigned int>(m_screenWidth); }
unsigned int XlibScreenGrabber::getScreenHeight() const { return static_cast<unsigned int>(m_screenHeight); }

bool_t XlibScreenGrabber::initialize()
{
    if (m_initialized) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", INITIALIZE_SIGNATURE,
                     "Screen grabber is already initialized");
        return 0;
    }
    // Through the top level, so that a wrapper extending the grabber refreshes its own way.
    IScreenGrabber* topLevel = dynamic_cast<IScreenGrabber*>(getTLIObject());
    if (topLevel != nullptr && topLevel->refresh()) {
        m_initialized = 1;
        return 1;
    }
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", INITIALIZE_SIGNATURE,
                 "Unable to initialize screen grabber with GDI");
    return 0;
}

bool_t XlibScreenGrabber::refresh()
{
    releaseScreenResources();
    initScreenResources();
    m_display = getDefaultDisplay();
    // Without a display there is no screen to read.
    if (m_display == nullptr) return 0;
    m_screen = DefaultScreen(m_display);
    m_screenWidth = DisplayWidth(m_display, m_screen);
    m_screenHeight = DisplayHeight(m_display, m_screen);
    return 1;
}

IScreenData* XlibScreenGrabber::grabScreen(bool_t* refreshRequired)
{
    if (!m_initialized) {
        warnGrab("Unable to grab screen. Screen grabber is not initialized");
        return nullptr;
    }
    // The display was closed at shut-down (or never opened): no X call on it.
    if (m_display == nullptr || m_display != getDefaultDisplay()) {
        warnGrab("Unable to grab screen. The X display is closed");
        if (refreshRequired != nullptr) *refreshRequired = 0;
        return nullptr;
    }
    if (DisplayWidth(m_display, m_screen) != m_screenWidth || DisplayHeight(m_display, m_screen) != m_screenHeight) {
        qor_printLog("unknown", 0, LOG_LEVEL_DEBUG, "DEBUG", GRAB_SCREEN_SIGNATURE,
                     "Monitor resolution changed. Try to refresh in order to get a valid one");
        if (refreshRequired != nullptr) *refreshRequired = 1;
        return nullptr;
    }
    XImage* captured = XGetImage(m_display, RootWindow(m_display, m_screen), 0, 0, static_cast<unsigned int>(m_screenWidth),
                                 static_cast<unsigned int>(m_screenHeight), AllPlanes, ZPixmap);
    if (captured == nullptr) {
        warnGrab("Unable to grab screen. XGetImage returned NULL");
        if (refreshRequired != nullptr) *refreshRequired = 0;
        return nullptr;
    }
    PixelFormatEnum format =
        getScreenPixelFormat(static_cast<unsigned int>(captured->bits_per_pixel), captured->red_mask,
                             captured->green_mask, captured->blue_mask);
    if (format == PIXEL_FORMAT_NONE) {
        warnGrab("Unable to convert unsupported number of bytes per pixel: %d", captured->bits_per_pixel / 8);
        if (refreshRequired != nullptr) *refreshRequired = 0;
        XDestroyImage(captured);
        return nullptr;
    }

    // Every object of the capture is made before the previous capture is touched: a class that
    // cannot be created leaves the grabber as it was.
    IImage* image = qor_createObjectFromAssociatedName<IImage>();
    IDiffmap* fullMap = m_prevImage == nullptr ? qor_createObjectFromAssociatedName<IDiffmap>() : nullptr;
    IScreenData* screenData = qor_createObjectFromAssociatedName<IScreenData>();
    if (image == nullptr || screenData == nullptr || (m_prevImage == nullptr && fullMap == nullptr)) {
        warnGrab("Unable to grab screen. The Image, Diffmap or ScreenData class is not available");
        if (image != nullptr) image->release();
        if (fullMap != nullptr) fullMap->release();
        if (screenData != nullptr) screenData->release();
        if (refreshRequired != nullptr) *refreshRequired = 0;
        XDestroyImage(captured);
        return nullptr;
    }
    image->init(static_cast<unsigned int>(m_screenWidth), static_cast<unsigned int>(m_screenHeight),
                static_cast<unsigned int>(captured->bytes_per_line), format, static_cast<ColorSpaceEnum>(0),
                PIXEL_FORMAT_NONE, 0);
    unsigned long capturedSize = static_cast<unsigned long>(captured->bytes_per_line) * static_cast<unsigned long>(m_screenHeight);
    unsigned long copied = image->getSize() < capturedSize ? image->getSize() : capturedSize;
    if (image->getData() != nullptr && copied > 0) std::memcpy(image->getData(), captured->data, copied);
    XDestroyImage(captured);

    IDiffmap* diffmap = fullMap;
    if (m_prevImage != nullptr) {
        diffmap = image->extractDiffmap(nullptr, m_prevImage, DIFFMAP_BLOCK_SIZE, DIFFMAP_BLOCK_SIZE);
        m_prevImage->release();
        m_prevImage = nullptr;
    } else {
        diffmap->init(static_cast<unsigned int>(m_screenWidth), static_cast<unsigned int>(m_screenHeight),
                      DIFFMAP_BLOCK_SIZE, DIFFMAP_BLOCK_SIZE, 1);
    }

    ScreenDataReserved* reserved = screenData->getScreenDataReserved();
    reserved->setSystemMemory(image);
    reserved->setDiffmap(diffmap);
    // The screen data holds the only reference to the diffmap.
    if (diffmap != nullptr) diffmap->release();
    // The grabber keeps the image's creation reference for the next comparison.
    m_prevImage = image;
    return screenData;
}

} // namespace qor
