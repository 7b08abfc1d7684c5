#pragma once
// Reverse: Arcade upside down. The whole layer is turned half a turn about the middle of the
// screen, so tiles come in at the bottom and leave at the top, and the start row is at the
// top. The rules play in the layer's own coordinates and are Arcade's; what must be read is
// turned back and placed to show where it shows in the other modes.

#include "framework/ScrollingBoardLayer.h"

class Reverse : public ScrollingBoardLayer {
public:
    static engine::Ptr<engine::Scene> scene() { return sceneWith<Reverse>(); }
    Reverse();

protected:
    engine::Ptr<engine::Scene> freshScene() const override { return scene(); }
    void Wbody() override;
    NewRecordPlace newRecordPlace() const override;
    NotePlace notePlace() const override;
};
