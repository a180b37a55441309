// qor::PallimexData: the recorded mouse input that the benchmark replays, six integers per event
// (frame, two kept values, x, y, flags), with the frame rate the events were recorded at. Loaded by
// class name from the XML events file; registered under "PallimexData".
#ifndef PALLIMEX_QOR_PALLIMEX_DATA_H
#define PALLIMEX_QOR_PALLIMEX_DATA_H

#include "qor_classGUIDs.h"
#include "qor_wrapper.h"

#include <cstdint>

namespace qor {

class PallimexData;

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::PallimexData, "PallimexData")

namespace qor {

class PallimexData : public WObject {
public:
    enum : uint32_t {
        VALUES_PER_EVENT = 6,
        DEFAULT_FRAMERATE = 60,
    };

    PallimexData();
    ~PallimexData() override;

    // A copy takes the whole record (its source through the one copy-source rule); a clone is a
    // record too.
    void copyUnsafe(const IObject* source) override;
    IObject* clone() const override;
    // Empties "mouseEvents"; "framerate" and the object level stay.
    void clear() override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    unsigned long getClassVariableTypeSize() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;
    // The object level first, then "framerate" (kept when absent), then "mouseEvents" (read into an
    // emptied array).
    bool_t readSerialized(IDeserializer* deserializer) override;
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override;

    void copy_Backwards(const PallimexData* p_src);
    // One pass: the object level, "framerate" as a decimal attribute, "mouseEvents" one event a line.
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    // Complete events held; a partial trailing event does not count.
    uint64_t getNumOfEvents() const { return m_mouseEvents.getSize() / VALUES_PER_EVENT; }

    Array<int> m_mouseEvents;
    uint32_t m_framerate;

private:
    PallimexData(const PallimexData&) = delete;
    PallimexData& operator=(const PallimexData&) = delete;
};

} // namespace qor

#endif
