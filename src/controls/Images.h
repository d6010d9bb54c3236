// The program's pictures, each read from the program's resources the first time it is asked for and shared for
// the rest of the run. A getter gives a null picture while its file is missing or unreadable and tries the file
// again on its next call; callers pass the result on without testing it.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace Images {

// One picture by its exact file name (case included); a null picture when it is missing or unreadable.
QPixmap LoadPicture(const QString& fileName);
// One picture made from a list of file names (the first readable one); a null picture when none is.
QPixmap LoadPicture(const QStringList& fileNames);

// One getter per picture, named as the windows cite it; the file each reads is in the comment where it differs.
QPixmap bolt();
QPixmap calendar1();  // calendar.gif
QPixmap calendardate();
QPixmap Check();
QPixmap GreenCheck20();
QPixmap Chef();
QPixmap food();
QPixmap gofirst();  // go-first.png
QPixmap golast();   // go-last.png
QPixmap grid();
QPixmap gridflat();
QPixmap help24();
QPixmap hidden_event();
QPixmap Lodge320();  // the connection windows' picture, 320 by 240
QPixmap Lodge360();  // the login window's picture, 360 by 270
QPixmap Lodge640();  // lodge.JPG, the about window's picture, 640 by 480
QPixmap medical();   // medical.jpg
QPixmap mild();
QPixmap orientauto();
QPixmap orientlandscape();
QPixmap orientportrait();
QPixmap PDF_32();
QPixmap pencil1();
QPixmap pencil2();
QPixmap pencil_24();
QPixmap print2screen();
QPixmap printer();
QPixmap refresh();
QPixmap report1();
QPixmap report2();
QPixmap reports1();  // reports.png
QPixmap sad();
QPixmap smiley();
QPixmap smiley1();
QPixmap smiley2();
QPixmap smiley3();
QPixmap smiley4();
QPixmap staff();
QPixmap staff_follow();
QPixmap undo();
QPixmap user();
QPixmap labels();
QPixmap signup();
QPixmap text1();      // text.png
QPixmap schedule1();  // schedule.png
QPixmap LeftArrow16();
QPixmap RightArrow16();
QPixmap menu_close();
QPixmap menu_close2();
QPixmap menu_closeall();
QPixmap menu_close2end();
QPixmap menu_newtab();
QPixmap menu_search();
QPixmap menu_check();
QPixmap menu_moveleft();
QPixmap menu_moveright();
QPixmap menu_refresh();
QPixmap menu_rename();
QPixmap newbarcode();

}  // namespace Images
