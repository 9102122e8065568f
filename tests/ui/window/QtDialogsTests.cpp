// The real dialogs: what a user sees in each box and file picker.
#include "WindowTestRegistry.h"
#include "simfile/TempDir.h"
#include "window/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zenoku::test {

namespace {

/// Runs `check` on the modal dialog once it is up, then cancels it.
template <class Dialog> void whenShown(std::function<void(Dialog*)> check) {
    QTimer::singleShot(0, [check] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        check(dialog);
        dialog->reject();
    });
}

/// Shows the open (0), save (1) or export (2) picker.
void choose(QtDialogs& dialogs, int picker) {
    if (picker == 0)
        dialogs.openFileName(nullptr);
    else if (picker == 1)
        dialogs.saveFileName(nullptr);
    else
        dialogs.exportFileName(nullptr, ExportKind::Image, QStringLiteral("x"));
}

/// Which files of a folder anyone opened while the watch lasted. A FIFO in the folder would
/// block its reader until someone writes to it, so the watch keeps offering a writer: a
/// reader gets the end of the file at once and its open is reported like any other.
class OpenWatch {
public:
    OpenWatch(const std::string& folder, std::vector<std::string> fifos)
        : m_fd(::inotify_init1(IN_NONBLOCK)), m_fifos(std::move(fifos)),
          m_writer([this] { offerWriters(); }) {
        ::inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch() {
        m_stop = true;
        m_writer.join();
        ::close(m_fd);
    }
    QStringList opened() {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    names.append(QString::fromLocal8Bit(event->name));
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        names.removeDuplicates();
        return names;
    }

private:
    void offerWriters() {
        // Opening a FIFO to write without blocking succeeds only while it has a reader.
        while (!m_stop) {
            for (const std::string& fifo : m_fifos) {
                const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int m_fd;
    std::vector<std::string> m_fifos;
    std::atomic<bool> m_stop{false};
    std::thread m_writer;
};

} // namespace

class QtDialogsTests : public QObject {
    Q_OBJECT
private slots:
    void errorBoxes_data() {
        QTest::addColumn<bool>("toolkit");
        QTest::addColumn<QString>("caption");
        QTest::newRow("error dialog") << false << QStringLiteral("エラー");
        QTest::newRow("toolkit error box") << true << QStringLiteral("ゼノクsim");
    }
    void errorBoxes() {
        QFETCH(bool, toolkit);
        QFETCH(QString, caption);
        QtDialogs dialogs;
        bool seen = false;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            seen = true;
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->windowTitle(), caption);
            QCOMPARE(box->text(), QStringLiteral("'abc' は整数ではありません"));
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->standardButton(box->buttons().front()), QMessageBox::Ok);
        });
        const QString message = QStringLiteral("'abc' は整数ではありません");
        toolkit ? dialogs.showToolkitError(nullptr, message) : dialogs.showError(nullptr, message);
        QVERIFY(seen);
    }

    void filePickers_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void filePickers() {
        QFETCH(bool, save);
        QtDialogs dialogs;
        bool seen = false;
        whenShown<QFileDialog>([&](QFileDialog* picker) {
            seen = true;
            QCOMPARE(picker->nameFilters(),
                     QStringList{QStringLiteral("ゼノクsimファイル (*.sim)")});
            QCOMPARE(picker->acceptMode(),
                     save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            // The name field starts with "*.sim"; a name typed without an extension stays
            // as typed.
            const auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            QCOMPARE(name->text(), QStringLiteral("*.sim"));
            QCOMPARE(picker->defaultSuffix(), QString());
        });
        const QString chosen = save ? dialogs.saveFileName(nullptr) : dialogs.openFileName(nullptr);
        QVERIFY(seen);
        QCOMPARE(chosen, QString()); // cancelled
    }

    // An export's picker offers its file types, starts with the suggested name, and puts the
    // chosen type's extension onto a name typed without one.
    void exportPicker_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("image as SVG")
            << int(ExportKind::Image)
            << QStringList{QStringLiteral("PNG画像 (*.png)"), QStringLiteral("SVG画像 (*.svg)")}
            << QStringLiteral("chart") << QStringLiteral("chart.svg");
        QTest::newRow("CSV") << int(ExportKind::Csv)
                             << QStringList{QStringLiteral("CSVファイル (*.csv)")}
                             << QStringLiteral("list") << QStringLiteral("list.csv");
        QTest::newRow("JSON, extension typed")
            << int(ExportKind::Json) << QStringList{QStringLiteral("JSONファイル (*.json)")}
            << QStringLiteral("result.json") << QStringLiteral("result.json");
    }
    void exportPicker() {
        QFETCH(int, kind);
        QFETCH(QStringList, filters);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        TempDir dir;
        const QString folder = QString::fromStdString(dir.path().string());
        QtDialogs dialogs;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(picker != nullptr);
            seen = true;
            QCOMPARE(picker->nameFilters(), filters);
            QCOMPARE(picker->acceptMode(), QFileDialog::AcceptSave);
            auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            QCOMPARE(name->text(),
                     QStringLiteral("名前.") + filters.front().section('.', 1).chopped(1));
            // The user picks the last type from the list.
            auto* types = picker->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types != nullptr);
            types->setCurrentIndex(types->count() - 1);
            emit types->activated(types->count() - 1);
            emit types->textActivated(types->currentText());
            picker->setDirectory(folder);
            name->setText(typed);
            static_cast<QDialog*>(picker)->accept();
        });
        const QString result =
            dialogs.exportFileName(nullptr, ExportKind(kind), QStringLiteral("名前"));
        QVERIFY(seen);
        QCOMPARE(result, folder + QLatin1Char('/') + chosen);
    }

    // The toolkit's own texts in the pickers are Japanese like the rest of the program.
    void pickersSpeakJapanese_data() {
        QTest::addColumn<int>("picker");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("accept");
        QTest::newRow("open") << 0 << QStringLiteral("開く") << QStringLiteral("開く(&O)");
        QTest::newRow("save") << 1 << QStringLiteral("名前を付けて保存")
                              << QStringLiteral("保存(&S)");
        QTest::newRow("export") << 2 << QStringLiteral("名前を付けて保存")
                                << QStringLiteral("保存(&S)");
    }
    void pickersSpeakJapanese() {
        QFETCH(int, picker);
        QFETCH(QString, title);
        QFETCH(QString, accept);
        QtDialogs dialogs;
        bool seen = false;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            seen = true;
            QCOMPARE(dialog->windowTitle(), title);
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(),
                     QStringLiteral("アドレス:"));
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text(),
                     QStringLiteral("ファイル名(&N):"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QVERIFY(buttons != nullptr);
            QStringList texts;
            for (const QAbstractButton* button : buttons->buttons())
                texts << button->text();
            QCOMPARE(texts, (QStringList{accept, QStringLiteral("キャンセル")}));
        });
        choose(dialogs, picker);
        QVERIFY(seen);
    }

    // The edit fields' context menus, which the toolkit builds, too.
    void editMenusSpeakJapanese() {
        QLineEdit edit(QStringLiteral("8000"));
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
        QCOMPARE(texts, (QStringList{"元に戻す(&U)", "やり直す(&R)", "切り取り(&T)", "コピー(&C)",
                                     "貼り付け(&P)", "削除", "すべてを選択"}));
    }

    // A picker tells each entry's icon and type from its name: it opens no file it lists, so
    // a special file (a kernel file under /proc, a FIFO) cannot block the window's thread.
    void pickersNeverReadTheFilesTheyList_data() {
        QTest::addColumn<int>("picker");
        QTest::newRow("open") << 0;
        QTest::newRow("save") << 1;
        QTest::newRow("export") << 2;
    }
    void pickersNeverReadTheFilesTheyList() {
        QFETCH(int, picker);
        TempDir dir;
        // Names whose extension settles the type and names whose does not.
        const QStringList files{"notes", "run.sim", "chart.png"};
        const QStringList fifos{"pipe", "pipe.sim"};
        for (const QString& name : files)
            writeBytes(dir.file(name.toStdString()), {'<', '?', 'x', 'm', 'l', ' ', '%', 'P'});
        std::vector<std::string> fifoPaths;
        for (const QString& name : fifos) {
            fifoPaths.push_back(dir.file(name.toStdString()));
            QVERIFY(::mkfifo(fifoPaths.back().c_str(), 0600) == 0);
        }
        const QString folder = QString::fromStdString(dir.path().string());
        // The picker starts in the current folder and lists it at once.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder));
        OpenWatch watch(dir.path().string(), fifoPaths);

        QtDialogs dialogs;
        bool seen = false;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            seen = true;
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(model != nullptr);
            // What the list and the name field's completion show of each entry.
            for (const QString& name : files + fifos) {
                const QModelIndex entry = model->index(folder + QLatin1Char('/') + name);
                QVERIFY(entry.isValid());
                QVERIFY(!entry.data(Qt::DecorationRole).value<QIcon>().isNull());
                QVERIFY(!model->type(entry).isEmpty());
            }
            QTRY_VERIFY(model->rowCount(model->index(folder)) > 0);
        });
        choose(dialogs, picker);
        QDir::setCurrent(before);
        QVERIFY(seen);
        const QStringList opened = watch.opened();
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1String(", "))));
    }
};

ZENOKU_WINDOW_TEST(QtDialogsTests);

} // namespace zenoku::test

#include "QtDialogsTests.moc"
