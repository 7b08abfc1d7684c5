#pragma once
// The strip of twelve swatches under the preview; a touch without a drag picks a colour.

#include <functional>

#include "engine/ui/TableView.h"

class CustomTableViewCell : public engine::TableViewCell {
public:
    static engine::Ptr<CustomTableViewCell> create() { return engine::make<CustomTableViewCell>(); }
};

class TableViewLayer : public engine::Layer,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
public:
    static constexpr int kSwatches = 12;
    static constexpr engine::Size kCellSize{100, 90};

    // `picked` hears of the swatch a touch picks, `touched` of every touch the strip takes.
    static engine::Ptr<TableViewLayer> create(std::function<void(int)> picked, std::function<void()> touched);
    bool init();

    // The swatch colour of a cell: the tile colours, with (40, 40, 40) for cell 0.
    static engine::Color4B swatchColour(int index);

    void scrolled(engine::TableView&) override {}
    void zoomed(engine::TableView&) override {}
    void cellTouched(engine::TableView& view, engine::TableViewCell& cell) override;
    engine::Size cellSize(engine::TableView& view, int index) override;
    engine::Ptr<engine::TableViewCell> cellAtIndex(engine::TableView& view, int index) override;
    int numberOfCells(engine::TableView& view) override;

    engine::TableView* tableView() const { return _tableView; }

private:
    engine::Size _winSize;
    engine::TableView* _tableView = nullptr;
    std::function<void(int)> picked_;
    std::function<void()> touched_;
};
