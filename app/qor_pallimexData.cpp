/*
 * Holds, copies and serializes a record of mouse events and its frame rate. Reading and writing
 * use the same two keys, so the names in the file stay in step. Writing is done in several passes
 * over one function, whose flags decide which fields each pass emits.
 */
#include "qor_pallimexData.h"

#include "qor_backwardsReserved.h"
#include "qor_serializedField.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(framerateKey, "framerate")
QOR_SERIALIZED_KEY(mouseEventsKey, "mouseEvents")

constexpr unsigned int PALLIMEX_DATA_CLASS_VERSION = 100;

} // namespace

PallimexData::PallimexData() : m_framerate(DEFAULT_FRAMERATE) { WObject::initObjectInterface(); }

PallimexData::~PallimexData() { m_mouseEvents.clear(); }

QOR_DEFINE_OBJECT_COPY(PallimexData)
QOR_DEFINE_OBJECT_NAMES(PallimexData, WObject, PallimexData, QOR_PALLIMEX_DATA_CLASS_GUID)
QOR_DEFINE_OBJECT_WRITE_FRAME(PallimexData)

IObject* PallimexData::clone() const
{
    // The copy is a new object that belongs to the caller.
    PallimexData* copied = new PallimexData();
    copied->copyUnsafe(this);
    return copied;
}

// The record's own level only: the held object keeps its GUID and flags.
void PallimexData::clear() { m_mouseEvents.clear(); }

unsigned int PallimexData::getClassVersion() const { return PALLIMEX_DATA_CLASS_VERSION; }

unsigned long PallimexData::getClassVariableTypeSize() const { return 0; }

void PallimexData::copy_Backwards(const PallimexData* p_src)
{
    // The source must not be null, as every line below reads from it.
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_framerate = p_src->m_framerate;
    m_mouseEvents.copy(&p_src->m_mouseEvents);
}

bool_t PallimexData::readSerialized(IDeserializer* deserializer)
{
    // Emptied before anything can fail, so a read that stops early leaves none of the previous
    // events behind.
    m_mouseEvents.clear();
    if (!WObject::readSerialized_This(deserializer)) return 0;
    // The flag is passed because the calls need it but is never tested; only a call's own return
    // value fails the read.
    bool_t found = 0;
    if (!deserializer->readSingleUInt32Variable(framerateKey(), found, m_framerate, nullptr)) return 0;
    return deserializer->readMultipleInt32Variables(mouseEventsKey(), found, m_mouseEvents, nullptr);
}

bool_t PallimexData::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                               bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    if (!writeSingleUInt32Field(serializer, framerateKey(), m_framerate, propertyPass, headerPass, headerFlag))
        return 0;
    // This counts integers, not events: 3 events give 18. Integers of a partial last event are
    // included.
    const uint32_t count = static_cast<uint32_t>(m_mouseEvents.getSize());
    if (headerPass)
        return serializer->writeHeaderMultipleInt32Variables(mouseEventsKey(), count, m_mouseEvents.getData(),
                                                             headerFlag);
    // Outside the element pass the array has nothing to write, which counts as success.
    if (!isElementPass(propertyPass)) return 1;
    return serializer->writeMultipleInt32Variables(mouseEventsKey(), count, m_mouseEvents.getData(), VALUES_PER_EVENT,
                                                   0, nullptr);
}

} // namespace qor
