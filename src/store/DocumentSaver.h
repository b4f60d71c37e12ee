#pragma once

#include "platform/Types.h"
#include "store/QelAggr.h"
#include "store/StoreProgress.h"

#include <string>
#include <string_view>
#include <utility>

class CBaseRect;
class CComposit;
class CConnector;
class CEntity;
class CInherit;
class CNormal;
class CVorlinDoc;
class CqelInstance;
class CqelStepData;

// Writes a document into its (freshly emptied) store: the global options,
// one instance per box, the page-reference links, one instance per line, in
// the order the file keeps. Every object remembers the instance made for it.
class CDocumentSaver
{
public:
    // store is empty (its dictionary freshly loaded): the handles the
    // objects kept from the last save or open are forgotten.
    CDocumentSaver(CVorlinDoc &doc, CqelStepData &store);

    // Hears how far the boxes and the lines have come; it cannot stop them.
    void SetProgress(StoreProgress progress) { progress_ = std::move(progress); }

    void PutGlobalOptions();
    void PutBoxes();
    // Asks about page references without a line or without a partner; false
    // when the person cancels, after the view has been taken to that box.
    // Without ask the references go in as they are.
    bool PutLinks(bool ask = true);
    void PutLines();

    // What the store refused to take (an instance it would not create, a
    // value it would not put): a file written without it would lose data.
    // Empty when everything went in.
    std::string Refusals() const;

private:
    // Makes room in the store for everything the document will put there.
    void ReserveStore();
    void PutBox(CBaseRect &box);
    void PutEntity(CqelInstance *instance, const CEntity &entity);
    void PutLine(CConnector &line);
    void PutNormal(CqelInstance *instance, const CNormal &normal);
    void PutInherit(CqelInstance *instance, CInherit &inherit);
    void PutReferences(CqelInstance *instance, const CComposit &composit);
    bool AskAbout(CComposit &composit);

    CqelInstance *Create(std::string_view type);
    void Put(CqelInstance *instance, std::string_view attribute, const CqelValue &value);
    void Put(CqelInstance *instance, std::string_view attribute, const CqelAggr &list);
    CqelInstance *MakePoint(int x, int y);
    CqelInstance *MakeFont(const LOGFONT &font, const int *font_size);
    void PutColors(CqelInstance *instance, COLORREF object, COLORREF text);
    // The instance a page reference's partner got in this save; null for a
    // box the document no longer holds.
    CqelInstance *InstanceOf(const CBaseRect *box) const;

    void Refuse(const std::string &what);

    CVorlinDoc &doc_;
    CqelStepData &store_;
    StoreProgress progress_;
    // The list being put, refilled for each: it keeps its room.
    CqelAggr list_;
    std::string first_refusal_;
    int refusal_count_ = 0;
};
