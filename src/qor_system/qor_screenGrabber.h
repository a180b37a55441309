// The screen grabber: qor::ScreenData (one capture: the image, an optional GPU-side object and the
// map of changed 32 x 32 blocks), qor::ScreenGrabber (the platform-neutral grabber, which grabs
// nothing) and qor::XlibScreenGrabber (captures the X screen of the module's display).
#ifndef QOR_SYSTEM_SCREEN_GRABBER_H
#define QOR_SYSTEM_SCREEN_GRABBER_H

#include "qor_api_picture.h"
#include "qor_systemObjects.h"
#include "qor_wrapper.h"

struct _XDisplay;

namespace qor {

// The identity operations that every class of this file answers itself.
#define QOR_DECLARE_SYSTEM_OBJECT_IDENTITY() \
    const String& getClassName() const override; \
    unsigned int getClassVersion() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

class ScreenData : public WObject, public virtual IScreenData {
public:
    class Reserved : public ScreenDataReserved {
    public:
        explicit Reserved(ScreenData* screenData);
        void setSystemMemory(IImage* image) override;
        void setGPUMemory(IObject* object) override;
        void setDiffmap(IDiffmap* diffmap) override;
        void init_This() override { m_object->ScreenData::init_This(); }
        void release_This() override { m_object->ScreenData::release_This(); }
        void release() override { delete this; }

        // The screen data; not owned.
        ScreenData* m_object;
    };

    ScreenData();
    ~ScreenData() override;

    QOR_DECLARE_SYSTEM_OBJECT_IDENTITY()
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override;
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override;
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;
    QOR_ISCREEN_DATA_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();

    // Counted references, null by default.
    IImage* m_systemMemory;
    IObject* m_gpuMemory;
    IDiffmap* m_diffmap;
    Reserved* m_screenDataReserved;

private:
    ScreenData(const ScreenData&) = delete;
    ScreenData& operator=(const ScreenData&) = delete;
};

class ScreenGrabber : public WObject, public virtual IScreenGrabber {
public:
    class Reserved : public ScreenGrabberReserved {
    public:
        explicit Reserved(ScreenGrabber* screenGrabber);
        void init_This() override { m_object->ScreenGrabber::init_This(); }
        void release_This() override { m_object->ScreenGrabber::release_This(); }
        void release() override { delete this; }

        // The grabber; not owned.
        ScreenGrabber* m_object;
    };

    ScreenGrabber();
    ~ScreenGrabber() override;

    QOR_DECLARE_SYSTEM_OBJECT_IDENTITY()
    QOR_ISCREEN_GRABBER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();

    String m_screenName;
    Reserved* m_screenGrabberReserved;

private:
    ScreenGrabber(const ScreenGrabber&) = delete;
    ScreenGrabber& operator=(const ScreenGrabber&) = delete;
};

class XlibScreenGrabber : public ScreenGrabber {
public:
    XlibScreenGrabber();
    ~XlibScreenGrabber() override;

    QOR_DECLARE_SYSTEM_OBJECT_IDENTITY()
    unsigned int getScreenWidth() const override;
    unsigned int getScreenHeight() const override;
    bool_t initialize() override;
    bool_t refresh() override;
    IScreenData* grabScreen(bool_t* refreshRequired) override;

    void initScreenResources();
    void releaseScreenResources();
    void init_This();
    void release_This();

    _XDisplay* m_display;
    int32_t m_screen;
    int32_t m_screenWidth;
    int32_t m_screenHeight;
    // The image of the previous capture, held by the grabber's own reference.
    IImage* m_prevImage;
    bool_t m_initialized;

private:
    XlibScreenGrabber(const XlibScreenGrabber&) = delete;
    XlibScreenGrabber& operator=(const XlibScreenGrabber&) = delete;
};

// The pixel format of a captured X image: by whole bytes per pixel, and for 2-byte pixels the
// format whose channel masks are the visual's; PIXEL_FORMAT_NONE when none fits.
PixelFormatEnum getScreenPixelFormat(unsigned int bitsPerPixel, unsigned long redMask, unsigned long greenMask,
                                     unsigned long blueMask);

} // namespace qor

#endif
