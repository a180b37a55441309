// The skin builders of the gui module: free functions that assemble, from rects of a skin atlas,
// materials and other templates, the templates that give every widget its look. Each returns a new
// template owned by the caller; materials and templates passed in stay the caller's and are
// referred to by GUID only. A required argument that is null, or a creation that fails, gives a
// WARNING and null, and nothing is left behind. The gui module's start-up stores every builder at
// its slot of the gui function table.
#ifndef QOR_UTILS_H
#define QOR_UTILS_H

#include "qor_api_gui.h"

namespace qor {

class IMaterial;

// Buttons.
ITemplate2D<float>* guiCreateRegularButtonAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                         const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                                         IMaterial* iconMaterial, IMaterial* textMaterial);
ITemplate2D<float>* guiCreateIconButtonAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                      const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                                      IMaterial* iconMaterial);
ITemplate2D<float>* guiCreateWindowButtonAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& offsetRect,
                                                        IMaterial* aspectMaterial, unsigned int column,
                                                        bool_t withOutOfFocus);
ITemplate2D<float>* guiCreateScrollBarButtonAspectTemplate(IMaterial* aspectMaterial, IMaterial* grayMaterial,
                                                           unsigned int kind, bool_t vertical);
ITemplate2D<float>* guiCreateCheckButtonAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& offsetRect,
                                                       IMaterial* aspectMaterial, IMaterial* textMaterial);

// Scroll and step bars: templates[5] (small sub, small add, large sub, large add, slide) and
// templates[2] (small add, small sub).
ITemplate2D<float>* guiCreateScrollBarAspectTemplate(ITemplate2D<float>** templates, bool_t vertical);
ITemplate2D<float>* guiCreateStepBarAspectTemplate(ITemplate2D<float>** templates, bool_t vertical);

// Windows: buttons[4] (minimise, maximise, normalise, exit) and buttons[3] (minimise, normalise, exit).
ITemplate2D<float>* guiCreateFormWindowAspectTemplate(ITemplate2D<float>** buttons, IMaterial* frameMaterial,
                                                      IMaterial* minimizedBarMaterial,
                                                      IMaterial* maximizedBarMaterial, IMaterial* captionMaterial,
                                                      IMaterial* colorBackgroundMaterial,
                                                      IMaterial* imageBackgroundMaterial);
ITemplate2D<float>* guiCreateFrameWindowAspectTemplate(ITemplate2D<float>** buttons, IMaterial* normalFrameMaterial,
                                                       IMaterial* grayFrameMaterial,
                                                       IMaterial* outOfFocusFrameMaterial,
                                                       IMaterial* captionMaterial,
                                                       IMaterial* colorBackgroundMaterial,
                                                       IMaterial* imageBackgroundMaterial);

// Text and number boxes, full and item forms. Every material and template may be null: what it
// paints or embeds is left out.
ITemplate2D<float>* guiCreateTextBoxAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                   const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                                   IMaterial* textMaterial, IMaterial* backgroundColorMaterial,
                                                   IMaterial* backgroundImageMaterial, IMaterial* cursorMaterial,
                                                   IMaterial* selectionMaterial, ITemplate2D<float>* hScrollBarTemplate,
                                                   ITemplate2D<float>* vScrollBarTemplate);
ITemplate2D<float>* guiCreateTextBoxItemAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                       const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                                       IMaterial* textMaterial, IMaterial* backgroundColorMaterial,
                                                       IMaterial* backgroundImageMaterial, IMaterial* cursorMaterial,
                                                       IMaterial* selectionMaterial);
ITemplate2D<float>* guiCreateNumberBoxAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                     const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                                     IMaterial* textMaterial, IMaterial* backgroundColorMaterial,
                                                     IMaterial* backgroundImageMaterial, IMaterial* cursorMaterial,
                                                     IMaterial* selectionMaterial, ITemplate2D<float>* stepBarTemplate);
ITemplate2D<float>* guiCreateNumberBoxItemAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                         const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                                         IMaterial* textMaterial, IMaterial* backgroundColorMaterial,
                                                         IMaterial* backgroundImageMaterial, IMaterial* cursorMaterial,
                                                         IMaterial* selectionMaterial,
                                                         ITemplate2D<float>* stepBarTemplate);

// The combo box: the frame cell with the content, inner and outer rects relative to it, the grid of
// drop-down button cells with their inner and outer rects; the text material is required, every
// other material may be null. The separator: its material is required (a broken invariant).
ITemplate2D<float>* guiCreateComboBoxAspectTemplate(const Rect<float>& frameCell, const Rect<float>& contentRect,
                                                    const Rect<float>& frameInnerRect, const Rect<float>& frameOuterRect,
                                                    const Rect<float>& buttonAspectRect,
                                                    const Rect<float>& buttonInnerRect,
                                                    const Rect<float>& buttonOuterRect, IMaterial* frameMaterial,
                                                    IMaterial* buttonMaterial, IMaterial* grayButtonMaterial,
                                                    IMaterial* iconColorMaterial, IMaterial* iconImageMaterial,
                                                    IMaterial* textMaterial, IMaterial* colorBackgroundMaterial,
                                                    IMaterial* imageBackgroundMaterial);
ITemplate2D<float>* guiCreateSeparatorAspectTemplate(IMaterial* aspectMaterial, bool_t vertical);

// The menu box and the list view: cell, container, inner and outer rects; frame, colour and image
// materials (each may be null); the horizontal and vertical scroll bar templates (required).
ITemplate2D<float>* guiCreateMenuBoxAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                   const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                   IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                   IMaterial* imageMaterial, ITemplate2D<float>* hScrollBarTemplate,
                                                   ITemplate2D<float>* vScrollBarTemplate);
ITemplate2D<float>* guiCreateListViewAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                    const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                    IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                    IMaterial* imageMaterial, ITemplate2D<float>* hScrollBarTemplate,
                                                    ITemplate2D<float>* vScrollBarTemplate);
// The tree view and the property view take the arguments of the list view.
ITemplate2D<float>* guiCreateTreeViewAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                    const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                    IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                    IMaterial* imageMaterial, ITemplate2D<float>* hScrollBarTemplate,
                                                    ITemplate2D<float>* vScrollBarTemplate);
ITemplate2D<float>* guiCreatePropertyViewAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                        const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                        IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                        IMaterial* imageMaterial,
                                                        ITemplate2D<float>* hScrollBarTemplate,
                                                        ITemplate2D<float>* vScrollBarTemplate);

// The list item skins: background and caption materials required, the icon material may be null.
ITemplate2D<float>* guiCreateSingleRowListItemAspectTemplate(IMaterial* backgroundMaterial, IMaterial* iconMaterial,
                                                             IMaterial* captionMaterial);
ITemplate2D<float>* guiCreateIconListItemAspectTemplate(IMaterial* backgroundMaterial, IMaterial* iconMaterial,
                                                        IMaterial* captionMaterial);
// The tree rows: background and caption materials required, icon and sign materials may be null;
// shifted signs take the sign images 60 further right in the atlas.
ITemplate2D<float>* guiCreateSingleRowTreeItemAspectTemplate(IMaterial* backgroundMaterial, IMaterial* iconMaterial,
                                                             IMaterial* captionMaterial, IMaterial* signMaterial,
                                                             unsigned char shiftedSigns);
ITemplate2D<float>* guiCreateParentPropertyItemAspectTemplate(IMaterial* backgroundMaterial, IMaterial* iconMaterial,
                                                              IMaterial* captionMaterial, IMaterial* signMaterial,
                                                              unsigned char shiftedSigns);
// The menu bar item: background and text materials, both required.
ITemplate2D<float>* guiCreateMenuBarItemAspectTemplate(IMaterial* backgroundMaterial, IMaterial* textMaterial);

// The docking layout: one docking layout element whose separators and thickness the widget sets.
ITemplate2D<float>* guiCreateDockingLayoutAspectTemplate();
// The tool bar: cell, container, inner, outer and background rects; frame, colour and image
// materials, each may be null (what it paints is left out).
ITemplate2D<float>* guiCreateToolBarAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                   const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                   const Rect<float>& backgroundRect, IMaterial* frameMaterial,
                                                   IMaterial* colorMaterial, IMaterial* imageMaterial);
// The tool bar button: cell, container, inner and outer rects; the frames of the pointed-at look and of
// the pressed and checked looks, a material never read, the icon material (each may be null) and the
// text material (required).
ITemplate2D<float>* guiCreateToolBarButtonAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                         const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                         IMaterial* mouseOnFrameMaterial, IMaterial* checkFrameMaterial,
                                                         IMaterial* unreadMaterial, IMaterial* iconMaterial,
                                                         IMaterial* textMaterial);
// The frame box: cell, container, inner and outer rects, a rect never read; frame, colour and image
// materials, each may be null.
ITemplate2D<float>* guiCreateFrameBoxAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                    const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                    const Rect<float>& unreadRect, IMaterial* frameMaterial,
                                                    IMaterial* colorMaterial, IMaterial* imageMaterial);
// The scroll client area: cell, container, inner and outer rects; frame, colour and image materials
// (each may be null); the horizontal and vertical scroll bar templates (required).
ITemplate2D<float>* guiCreateScrollClientAreaAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                            const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                            IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                            IMaterial* imageMaterial,
                                                            ITemplate2D<float>* hScrollBarTemplate,
                                                            ITemplate2D<float>* vScrollBarTemplate);
// Widget templates: one ready-made widget bound by GUID to the aspect template passed first; the
// views, combo boxes, tab strip and menu bar also hold sample items bound to the item template
// passed second, the combo boxes and the menu bar name their popup menu box template last. Every
// template they bind is required (the menu bar's third one is not used).
ITemplate2D<float>* guiCreateRegularButtonWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateOptionRadioWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateCheckBoxWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateFormWindowWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateFrameWindowWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateToolBarWidgetTemplate(ITemplate2D<float>* aspectTemplate);
// An all-zero image GUID leaves that image of the button unset.
ITemplate2D<float>* guiCreateToolBarRegularButtonWidgetTemplate(ITemplate2D<float>* aspectTemplate,
                                                                const RectSize<float>& iconSize,
                                                                const guid_t& iconImageGUID,
                                                                const guid_t& grayIconImageGUID,
                                                                unsigned int subImageID);
ITemplate2D<float>* guiCreateToolBarOptionButtonWidgetTemplate(ITemplate2D<float>* aspectTemplate,
                                                               const RectSize<float>& iconSize,
                                                               const guid_t& iconImageGUID,
                                                               const guid_t& grayIconImageGUID,
                                                               unsigned int subImageID);
ITemplate2D<float>* guiCreateToolBarCheckButtonWidgetTemplate(ITemplate2D<float>* aspectTemplate,
                                                              const RectSize<float>& iconSize,
                                                              const guid_t& iconImageGUID,
                                                              const guid_t& grayIconImageGUID,
                                                              unsigned int subImageID);
ITemplate2D<float>* guiCreateFrameBoxWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateTextBoxWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateNumberBoxWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateOptionButtonWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateCheckButtonWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateHScrollBarWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateVScrollBarWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateHStepBarWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateVStepBarWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateHSeparatorWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateVSeparatorWidgetTemplate(ITemplate2D<float>* aspectTemplate);
ITemplate2D<float>* guiCreateScrollClientAreaWidgetTemplate(ITemplate2D<float>* aspectTemplate);
// The sixteen icon items take their sub-images from the C library's generator, which is not seeded.
ITemplate2D<float>* guiCreateIconViewWidgetTemplate(ITemplate2D<float>* aspectTemplate, ITemplate2D<float>* itemTemplate,
                                                    const guid_t& iconImageGUID, const guid_t& grayIconImageGUID);
ITemplate2D<float>* guiCreateListViewWidgetTemplate(ITemplate2D<float>* aspectTemplate, ITemplate2D<float>* itemTemplate);
ITemplate2D<float>* guiCreateTreeViewWidgetTemplate(ITemplate2D<float>* aspectTemplate, ITemplate2D<float>* itemTemplate);
ITemplate2D<float>* guiCreateComboBoxWidgetTemplate(ITemplate2D<float>* aspectTemplate, ITemplate2D<float>* itemTemplate,
                                                    ITemplate2D<float>* menuBoxTemplate);
ITemplate2D<float>* guiCreateColorComboBoxWidgetTemplate(ITemplate2D<float>* aspectTemplate,
                                                         ITemplate2D<float>* itemTemplate,
                                                         ITemplate2D<float>* menuBoxTemplate);
ITemplate2D<float>* guiCreateTabStripWidgetTemplate(ITemplate2D<float>* aspectTemplate, ITemplate2D<float>* itemTemplate);
ITemplate2D<float>* guiCreateMenuBoxWidgetTemplate(ITemplate2D<float>* aspectTemplate, const ColorRGBA<float>& background,
                                                   unsigned int maxHeightInRows);
ITemplate2D<float>* guiCreateMenuBarWidgetTemplate(ITemplate2D<float>* aspectTemplate, ITemplate2D<float>* itemTemplate,
                                                   ITemplate2D<float>* unusedTemplate, ITemplate2D<float>* menuBoxTemplate);
ITemplate2D<float>* guiCreateIconsMenuBoxWidgetTemplate(ITemplate2D<float>* aspectTemplate,
                                                        const ColorRGBA<float>& background, unsigned int width,
                                                        unsigned int height);

} // namespace qor

#endif
