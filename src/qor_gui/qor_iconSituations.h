// The ten icon situations of a button or list entry (plain, out of focus, mouse on, click, gray and
// their selected variants) and the fall-back chain of each: a situation shows the first set icon
// reference of its chain, or reference 0 when none is set. GUID and sub-image ID always come from
// the same reference. A reference is set when its image GUID is not zero.
#ifndef QOR_GUI_ICON_SITUATIONS_H
#define QOR_GUI_ICON_SITUATIONS_H

#include "qor_objectReference.h"
#include "qor_string.h"

namespace qor {

constexpr unsigned int ICON_REFERENCE_COUNT = 10;

// The icon references in declaration order: (name in the operations, index). Key in files: the
// name with a lower-case first letter followed by "ImageID".
#define QOR_ICON_REFERENCES(X) \
    X(Icon, 0) \
    X(IconOutOfFocus, 1) \
    X(IconMouseOn, 2) \
    X(IconClick, 3) \
    X(IconGray, 4) \
    X(IconSelected, 5) \
    X(IconSelectedOutOfFocus, 6) \
    X(IconSelectedMouseOn, 7) \
    X(IconSelectedClick, 8) \
    X(IconSelectedGray, 9)

struct IconSituation {
    const char* m_image;
    const char* m_subImage;
    // The references tried in order; reference 0 ends every chain.
    unsigned char m_chain[4];
    unsigned char m_length;
};

inline const IconSituation& iconSituation(unsigned int situation)
{
    static const IconSituation situations[ICON_REFERENCE_COUNT] = {
        {"Icon.Image", "Icon.Image.SubImageID", {0}, 1},
        {"Icon.OutOfFocus.Image", "Icon.OutOfFocus.Image.SubImageID", {1, 0}, 2},
        {"Icon.MouseOn.Image", "Icon.MouseOn.Image.SubImageID", {2, 0}, 2},
        {"Icon.Click.Image", "Icon.Click.Image.SubImageID", {3, 0}, 2},
        {"Icon.Gray.Image", "Icon.Gray.Image.SubImageID", {4, 0}, 2},
        {"Icon.Selected.Image", "Icon.Selected.Image.SubImageID", {5, 0}, 2},
        {"Icon.Selected.OutOfFocus.Image", "Icon.Selected.OutOfFocus.Image.SubImageID", {6, 5, 1, 0}, 4},
        {"Icon.Selected.MouseOn.Image", "Icon.Selected.MouseOn.Image.SubImageID", {7, 5, 2, 0}, 4},
        {"Icon.Selected.Click.Image", "Icon.Selected.Click.Image.SubImageID", {8, 5, 3, 0}, 4},
        {"Icon.Selected.Gray.Image", "Icon.Selected.Gray.Image.SubImageID", {9, 5, 4, 0}, 4},
    };
    return situations[situation];
}

inline bool isIconReferenceSet(const ResourceID& reference) { return !(reference.m_guid == guid_t()); }

// The reference a situation shows.
inline const ResourceID& effectiveIcon(const ResourceID* references, unsigned int situation)
{
    const IconSituation& chain = iconSituation(situation);
    for (unsigned int step = 0; step < chain.m_length; ++step)
        if (isIconReferenceSet(references[chain.m_chain[step]])) return references[chain.m_chain[step]];
    return references[0];
}

// Whether a situation's chain lists the reference (every chain lists reference 0).
inline bool iconSituationUses(unsigned int situation, unsigned int reference)
{
    const IconSituation& chain = iconSituation(situation);
    for (unsigned int step = 0; step < chain.m_length; ++step)
        if (chain.m_chain[step] == reference) return true;
    return false;
}

// What the aspect shows of the icons: the situations whose chain lists the reference (all of them
// for reference ICON_REFERENCE_COUNT), each as its image then its sub-image variable, or only the
// sub-image variables; "Icon.Image.Visible" follows when the images of reference 0 were written.
enum class IconVariables { IMAGES_AND_SUB_IMAGES, SUB_IMAGES };

template <class Element>
void writeIconSituations(Element* element, const ResourceID* references, unsigned int reference,
                         IconVariables variables)
{
    struct Names {
        String m_image[ICON_REFERENCE_COUNT];
        String m_subImage[ICON_REFERENCE_COUNT];
        String m_visible;
        Names() : m_visible("Icon.Image.Visible")
        {
            for (unsigned int situation = 0; situation < ICON_REFERENCE_COUNT; ++situation) {
                m_image[situation] = iconSituation(situation).m_image;
                m_subImage[situation] = iconSituation(situation).m_subImage;
            }
        }
    };
    static const Names& names = *new Names();
    const bool images = variables == IconVariables::IMAGES_AND_SUB_IMAGES;
    for (unsigned int situation = 0; situation < ICON_REFERENCE_COUNT; ++situation) {
        if (reference < ICON_REFERENCE_COUNT && !iconSituationUses(situation, reference)) continue;
        const ResourceID& shown = effectiveIcon(references, situation);
        if (images) element->setAspectVariableValueGUID(names.m_image[situation], shown.m_guid);
        element->setAspectVariableValueUInt32(names.m_subImage[situation], shown.m_subDataID);
    }
    if (images && (reference == 0 || reference == ICON_REFERENCE_COUNT))
        element->setAspectVariableValueBool(names.m_visible, isIconReferenceSet(references[0]) ? 1 : 0);
}

} // namespace qor

#endif
