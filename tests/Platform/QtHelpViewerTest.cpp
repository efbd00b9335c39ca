#include "Platform/Qt/QtHelpViewer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(QtHelpViewer, NoCompiledHelpAndNoMissingPage)
{
    Platform::QtHelpViewer viewer;
    QTemporaryDir dir;
    EXPECT_FALSE(viewer.ShowCompiledHelpTopic(
        dir.filePath("TabulixHelp.chm::/HelpIntro.html").toStdString()));
    EXPECT_FALSE(viewer.OpenPage(dir.filePath("Help/HelpIntro.html").toStdString()));
    EXPECT_FALSE(viewer.OpenPage(dir.path().toStdString()));  // a folder is not a page
}

}  // namespace
