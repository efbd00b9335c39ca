// A drop-down list that asks its owner for its entries each time it opens.
#pragma once

#include <QComboBox>

#include <functional>

class CWinDropDownFillCombo : public QComboBox {
public:
    explicit CWinDropDownFillCombo(QWidget* parent) : QComboBox(parent) {}

    void SetFiller(std::function<void()> filler) { m_Filler = std::move(filler); }
    void showPopup() override;

private:
    std::function<void()> m_Filler;
};
