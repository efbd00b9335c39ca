// About the maker (dialog 1206): a fixed description of the maker and the link button to its
// web address. A plain dialog: it does not hold keys away from the page.
#pragma once

#include <QDialog>

class CAboutQuorvaneDlg : public QDialog {
public:
    static constexpr int kTemplateID = 1206;

    explicit CAboutQuorvaneDlg(QWidget* parent);
};
