#include "ListQuery.h"
#include "PgCluster.h"
#include "StoreFixture.h"
#include "StoreMessage.h"
#include "TestEnv.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringDecoder>

// The store on a PostgreSQL server of its own, started for this test: each function works on a new database of it.
class TestServerStore : public QObject
{
    Q_OBJECT

    PgCluster *m_server = nullptr;
    QString m_database;
    int m_databases = 0;

    // A new database of the test server, named in DALVORA_DATABASE.
    QString newDatabase()
    {
        m_database = QStringLiteral("store%1").arg(++m_databases);
        m_server->createDatabase(m_database);
        qputenv(Store::ServerSetting, m_server->uri(m_database).toUtf8());
        return m_database;
    }

    // Everything of the database a store could change: its tables with their columns and types, and its indexes.
    QStringList shape() const
    {
        const QString name = QStringLiteral("shape");
        QStringList lines;
        {
            QSqlDatabase db = m_server->connect(m_database, name);
            QSqlQuery query(db);
            query.exec(QStringLiteral(
                "SELECT table_name || '.' || column_name || ' ' || data_type || ' ' || coalesce(collation_name, '') "
                "FROM information_schema.columns WHERE table_schema = 'public' ORDER BY 1"));
            while (query.next())
                lines << query.value(0).toString();
            query.exec(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = 'public' ORDER BY 1"));
            while (query.next())
                lines << query.value(0).toString();
        }
        QSqlDatabase::removeDatabase(name);
        return lines;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = new PgCluster;
        QVERIFY2(m_server->error().isEmpty(), qPrintable(m_server->error()));
    }

    void cleanupTestCase() { delete m_server; }

    void cleanup()
    {
        delete DM_BL;
        DM_BL = nullptr;
        Store::close();
        qunsetenv(Store::ServerSetting);
        qunsetenv("PGPASSWORD");
        QFile::remove(QString::fromLatin1(Store::FileName));
    }

    // Without the setting the store is the file in the working folder; with it, the server's database holds the
    // BLs and no file is made. Values that SQL or the driver could take for something else, every Windows-1252
    // character, CR LF in memos and doubles to their last bit are read back as they were typed.
    void theSettingChoosesTheStoreAndValuesComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QString windows1252;
        for (int byte = 0x20; byte <= 0xff; ++byte)
            if (byte != 0x7f && byte != 0x81 && byte != 0x8d && byte != 0x8f && byte != 0x90 && byte != 0x9d)
                windows1252 += QStringDecoder("windows-1252").decode(QByteArray(1, char(byte)));
        QTest::newRow("quotes") << "Bls_Shipper1" << QVariant(QStringLiteral("O'BRIEN \"SONS\" '' ; --"));
        QTest::newRow("backslashes") << "Bls_Shipper2" << QVariant(QStringLiteral("C:\\DALVORA\\BL\\ \\' \\\\"));
        QTest::newRow("percent and placeholders")
            << "Bls_Shipper3" << QVariant(QStringLiteral("100% _x_ :pp1 ? $1 ::text"));
        QTest::newRow("every Windows-1252 character") << "Bls_Descricao" << QVariant(windows1252);
        QTest::newRow("memo with CR LF") << "Bls_Marks" << QVariant(QStringLiteral("LINE 1\r\nLINE 2\r\n\r\n  END  "));
        QTest::newRow("double to the last bit") << "Bls_LCL_PesoBruto" << QVariant(0.1 + 0.2);
        QTest::newRow("tiny double") << "Bls_LCL_Cubagem" << QVariant(4.9406564584124654e-324);
        QTest::newRow("big double") << "Bls_LCL_PesoLiquido" << QVariant(1.7976931348623157e308);
        QTest::newRow("integer") << "Bls_LCL_Volumes" << QVariant(2147483647);
        QTest::newRow("logical") << "Bls_Imo" << QVariant(true);
    }
    void theSettingChoosesTheStoreAndValuesComeBackUnchanged()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        Store::open(QDir::currentPath());
        QCOMPARE(Store::dialect(), SqlDialect::Sqlite);
        QVERIFY(QFile::exists(QString::fromLatin1(Store::FileName)));
        Store::close();
        QFile::remove(QString::fromLatin1(Store::FileName));

        const QString database = newDatabase();
        Store::open(QDir::currentPath());
        QCOMPARE(Store::dialect(), SqlDialect::Postgres);
        QVERIFY(!QFile::exists(QString::fromLatin1(Store::FileName)));
        QVERIFY2(Store::filePath().contains(database), qPrintable(Store::filePath()));
        DM_BL = new TDM_BL;
        const int code = StoreFixture::storeBl({{column, value}});
        StoreFixture::showBl(code);
        QCOMPARE(DM_BL->qyBLS->value(column), value);
        // Read back over a connection of its own: what the server holds, not what the buffer kept.
        Store::close();
        Store::open(QDir::currentPath());
        StoreFixture::showBl(code);
        QCOMPARE(DM_BL->qyBLS->value(column), value);
        QCOMPARE(DM_BL->qyBLS->columnNames(), TableDef::bls().columnNames());
    }

    // Dates are stored as dates, and the password comes from PGPASSWORD over TCP, where the server asks for it.
    void aDateOverTcpWithThePasswordFromTheEnvironment()
    {
        newDatabase();
        qputenv("PGPASSWORD", PgCluster::Password);
        qputenv(Store::ServerSetting, m_server->tcpUri(m_database).toUtf8());
        Store::open(QDir::currentPath());
        DM_BL = new TDM_BL;
        const int bl = StoreFixture::newBl();
        StoreFixture::addDetail(DM_BL->qySD, bl, {{QStringLiteral("Sd_Vencto"), QDate(2027, 2, 28)}});
        QCOMPARE(StoreFixture::count(QStringLiteral("SELECT count(*) FROM Dal_SD WHERE Sd_Vencto = '2027-02-28'")), 1);
        DM_BL->qySD->setSql({QStringLiteral("SELECT * from Dal_SD")});
        DM_BL->qySD->open();
        QCOMPARE(DM_BL->qySD->date(QStringLiteral("Sd_Vencto")), QDate(2027, 2, 28));
    }

    // The search list on the server shows the same rows in the same order, and jumps to the same row, as on the
    // file: empty cells first, text by its bytes (capitals before small letters, accents after both), ties by code,
    // and the pattern characters of either store's prefix search taken as they are.
    void theSearchListOrdersAndJumpsAsOnTheFile()
    {
        const QStringList values{"santos", "Santos", "SANTOS", "Água", "agua", "",    "100%",   "100_",  "1000",
                                 "a!b",    "a*b",    "a?b",    "[x]",  "São",  "Sao", "santos", "Zebra", "é"};
        const QStringList prefixes{"S", "s", "san", "100%", "100_", "10", "a!", "a*", "a?", "[", "Á", "é", "", "zz"};
        const auto listing = [&] {
            DM_BL = new TDM_BL;
            for (int i = 0; i < values.size(); ++i)
                StoreFixture::storeBl({{QStringLiteral("Bls_ReservaNr"), values[i]},
                                       {QStringLiteral("Bls_Navio"), values[(i * 7) % values.size()]},
                                       {QStringLiteral("Bls_Viagem"), i % 3 ? QVariant() : QVariant(values[i])}});
            QStringList seen;
            ListQuery *list = DM_BL->qyMostra;
            for (const char *order : {"", "Bls_ReservaNr", "Bls_Navio", "Bls_Viagem"}) {
                list->setOrder(QString::fromLatin1(order));
                list->open();
                QStringList keys;
                for (int row = 0; row < list->recordCount(); ++row)
                    keys << list->displayTextAt(row, QStringLiteral("Bls_Codigo"));
                seen << QStringLiteral("%1: %2").arg(QLatin1String(order), keys.join(QLatin1Char(' ')));
                for (const QString &prefix : prefixes) {
                    list->setCurrentIndex(0);
                    const bool found = list->locate(QStringLiteral("Bls_ReservaNr"), prefix);
                    seen << QStringLiteral("%1 '%2': %3 %4")
                                .arg(QLatin1String(order), prefix)
                                .arg(found)
                                .arg(list->currentIndex());
                }
            }
            delete DM_BL;
            DM_BL = nullptr;
            Store::close();
            return seen;
        };
        Store::open(QDir::currentPath());
        const QStringList onFile = listing();
        newDatabase();
        Store::open(QDir::currentPath());
        QCOMPARE(Store::dialect(), SqlDialect::Postgres);
        QCOMPARE(listing(), onFile);
    }

    // The four tables with every column in the type that keeps its values as SQLite keeps them, their keys, and the
    // indexes of the search list; opening an existing store changes nothing.
    void theFourTablesAreCreatedWithTheirTypesKeysAndIndexes()
    {
        newDatabase();
        Store::open(QDir::currentPath());
        const QStringList created = shape();
        for (const char *line :
             {"dal_bls.bls_codigo bigint ", "dal_bls.bls_imo smallint ", "dal_bls.bls_lcl_pesobruto double precision ",
              "dal_bls.bls_lcl_volumes bigint ", "dal_bls.bls_marks text C", "dal_bls.bls_reservanr text C",
              "dal_cntr.cnt_cod_bl bigint ", "dal_sd.sd_vencto date ", "dal_ncm.ncm_numero text C"})
            QVERIFY2(created.contains(QString::fromLatin1(line)), line);
        int columns = 0;
        for (const TableDef *table : TableDef::all())
            columns += int(table->columns.size());
        QCOMPARE(created.filter(QStringLiteral(" ON public.")).size() + columns, created.size());
        for (const TableDef *table : TableDef::all())
            QVERIFY(created.contains(QStringLiteral("CREATE UNIQUE INDEX %1_pkey ON public.%1 USING btree (%2)")
                                         .arg(table->name.toLower(), table->key.toLower())));
        QVERIFY(created.contains(QStringLiteral("CREATE INDEX ix_bls_navio ON public.dal_bls USING btree (bls_navio "
                                                "NULLS FIRST, bls_codigo)")));
        QVERIFY(
            created.contains(QStringLiteral("CREATE INDEX ix_cnt_cod_bl ON public.dal_cntr USING btree (cnt_cod_bl)")));
        Store::close();
        Store::open(QDir::currentPath());
        QCOMPARE(shape(), created);
    }

    // Two programs confirming new BLs, containers, documents and NCM codes at the same moment: every row is
    // stored under a code of its own.
    void twoClerksConfirmingAtOnceNeverGetTheSameCode()
    {
        newDatabase();
        Store::open(QDir::currentPath()); // the tables exist before the race, as in an office
        Store::close();
        constexpr int Rounds = 150;
        QProcess first;
        QProcess second;
        for (QProcess *writer : {&first, &second})
            writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(QStringLiteral(SERVER_WRITER), {QStringLiteral("A"), QString::number(Rounds)});
        second.start(QStringLiteral(SERVER_WRITER), {QStringLiteral("B"), QString::number(Rounds)});
        for (QProcess *writer : {&first, &second}) {
            QVERIFY(writer->waitForFinished(240000));
            QCOMPARE(writer->exitCode(), 0);
        }
        Store::open(QDir::currentPath());
        for (const TableDef *table : TableDef::all())
            QCOMPARE(
                StoreFixture::count(QStringLiteral("SELECT count(DISTINCT %1) FROM %2").arg(table->key, table->name)),
                2 * Rounds);
        // Every BL has its own details, under its own code.
        QCOMPARE(StoreFixture::count(QStringLiteral(
                     "SELECT count(*) FROM Dal_Bls b JOIN Dal_Cntr c ON c.Cnt_Cod_BL = b.Bls_Codigo "
                     "JOIN Dal_SD s ON s.Sd_Cod_BL = b.Bls_Codigo JOIN Dal_NCM n ON n.Ncm_Cod_BL = b.Bls_Codigo "
                     "WHERE c.Cnt_Numero = b.Bls_RefShipper AND s.Sd_Numero = b.Bls_RefShipper "
                     "AND n.Ncm_Numero = b.Bls_RefShipper")),
                 2 * Rounds);
        QCOMPARE(StoreFixture::count(QStringLiteral("SELECT max(Bls_Codigo) FROM Dal_Bls")), 2 * Rounds);
    }

    // The server stopped while the clerk works: the action fails with the server named and nothing written; the
    // next action, the server back, works on a new connection.
    // One clerk's edit of a row goes through whatever its columns hold (doubles, dates, memos, empty columns): the
    // row is found as read. A row another clerk changed after it was read is neither written nor deleted.
    void anEditOfARowAnotherClerkChangedWritesNothing()
    {
        newDatabase();
        Store::open(QDir::currentPath());
        DM_BL = new TDM_BL;
        const qint64 bl = StoreFixture::newBl({{QStringLiteral("Bls_LCL_PesoBruto"), 0.1 + 0.2},
                                               {QStringLiteral("Bls_Marks"), QStringLiteral("A\r\nB")},
                                               {QStringLiteral("Bls_Imo"), true}});
        StoreFixture::addDetail(DM_BL->qySD, bl,
                                {{QStringLiteral("Sd_Vencto"), QDate(2027, 2, 28)}, {QStringLiteral("Sd_Peso"), 1e-7}});
        EditBuffer *bls = DM_BL->qyBLS;
        bls->edit();
        bls->setText(QStringLiteral("Bls_Navio"), QStringLiteral("MINE"));
        bls->post();
        EditBuffer *sd = DM_BL->qySD;
        sd->setSql({QStringLiteral("SELECT * from Dal_SD")});
        sd->open();
        sd->edit();
        sd->setText(QStringLiteral("Sd_Numero"), QStringLiteral("DOC"));
        sd->post();
        QCOMPARE(StoreFixture::count(QStringLiteral("SELECT count(*) FROM Dal_SD WHERE Sd_Numero = 'DOC'")), 1);

        const QString refusal =
            QStringLiteral("Update failed\nO registro foi alterado ou excluído por outro usuário. Abra-o novamente.");
        m_server->exec(m_database, {QStringLiteral("UPDATE Dal_Bls SET Bls_Shipper1 = 'THEIRS'")});
        bls->edit();
        bls->setText(QStringLiteral("Bls_Navio"), QStringLiteral("LATE"));
        QCOMPARE(storeMessage([bls] { bls->post(); }), refusal);
        bls->cancel();
        QCOMPARE(storeMessage([bls] { bls->deleteCurrent(); }), refusal);
        QCOMPARE(StoreFixture::count(QStringLiteral("SELECT count(*) FROM Dal_Bls WHERE Bls_Shipper1 = 'THEIRS' AND "
                                                    "Bls_Navio = 'MINE'")),
                 1);
    }

    void aLostConnectionFailsTheActionAndTheNextReconnects()
    {
        const QString database = newDatabase();
        Store::open(QDir::currentPath());
        DM_BL = new TDM_BL;
        const int bl = StoreFixture::newBl();
        StoreFixture::addContainer(bl, QStringLiteral("ABCU1234565"), QStringLiteral("Dry Box 20"));

        QVERIFY(m_server->stop());
        auto restart = qScopeGuard([this] { m_server->start(); });
        EditBuffer *bls = DM_BL->qyBLS;
        bls->edit();
        bls->setText(QStringLiteral("Bls_Navio"), QStringLiteral("NEW VESSEL"));
        const QString lost = storeMessage([bls] { bls->post(); });
        QVERIFY2(lost.startsWith(QStringLiteral("Conexão perdida com o servidor de banco de dados")), qPrintable(lost));
        QVERIFY2(lost.contains(QStringLiteral("%1/%2").arg(m_server->port()).arg(database)), qPrintable(lost));
        QCOMPARE(bls->state(), EditBuffer::Edit);
        // Still away: the next action says the server cannot be reached.
        const QString away = storeMessage([bls] { bls->post(); });
        QVERIFY2(away.startsWith(QStringLiteral("Não foi possível abrir o banco de dados postgresql://")),
                 qPrintable(away));
        QVERIFY(m_server->start());
        restart.dismiss();
        bls->post();
        QCOMPARE(StoreFixture::count(QStringLiteral("SELECT count(*) FROM Dal_Bls WHERE Bls_Navio = 'NEW VESSEL'")), 1);

        // Cut in the middle of deleting a BL with its details: the server's session ended by the server, and not
        // a row gone.
        const QString pid = [] {
            QSqlQuery query(Store::database());
            query.exec(QStringLiteral("SELECT pg_backend_pid()"));
            return query.next() ? query.value(0).toString() : QString();
        }();
        const QString cut = storeMessage([&] {
            WriteTransaction transaction;
            QSqlQuery remove(Store::database());
            QVERIFY(remove.exec(QStringLiteral("DELETE FROM Dal_Cntr")));
            m_server->exec(QStringLiteral("postgres"), {QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)});
            DM_BL->deleteBlWithDetails(bl);
        });
        QVERIFY2(cut.startsWith(QStringLiteral("Conexão perdida")), qPrintable(cut));
        QCOMPARE(StoreFixture::count(QStringLiteral("SELECT count(*) FROM Dal_Cntr")), 1);
        QCOMPARE(StoreFixture::count(QStringLiteral("SELECT count(*) FROM Dal_Bls")), 1);
    }

    // A setting or a server the store cannot use is told at start with the server named (never a password), and
    // nothing is changed on the server.
    void aServerThatCannotBeUsedIsToldAtStartAndLeftUnchanged_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("schema");
        QTest::addColumn<QString>("said");
        const QString malformed = QStringLiteral("Endereço inválido em DALVORA_DATABASE");
        for (const char *uri : {"dalvora.db", "mysql://clerk@server/dalvora", "postgresql://clerk@server:99999/db",
                                "postgresql://clerk@server/", "postgresql://clerk@server/db?sslmode=a b",
                                "postgresql://clerk@server/db?options=-c%20x"})
            QTest::newRow(uri) << uri << "" << QStringList() << malformed;
        QTest::newRow("password in the URI") << "postgresql://clerk:s3cret@server/db"
                                             << "" << QStringList() << "A senha não vai no endereço";
        QTest::newRow("password as a parameter") << "postgresql://clerk@server/db?password=s3cret"
                                                 << "" << QStringList() << "A senha não vai no endereço";
        QTest::newRow("unknown host") << "postgresql://clerk@no-such-host.invalid/db"
                                      << "" << QStringList()
                                      << "Não foi possível abrir o banco de dados "
                                         "postgresql://clerk@no-such-host.invalid/db: ";
        QTest::newRow("wrong password") << "tcp"
                                        << "s3cret" << QStringList()
                                        << "Não foi possível abrir o banco de dados postgresql://postgres@127.0.0.1:";
        QTest::newRow("no such database")
            << "missing"
            << "" << QStringList() << "Não foi possível abrir o banco de dados postgresql://postgres@/";
        QTest::newRow("read-only database")
            << ""
            << ""
            << QStringList{"DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET default_transaction_read_only = on', "
                           "current_database()); END $$"}
            << "Não foi possível abrir o banco de dados postgresql://postgres@/";
        QTest::newRow("columns missing") << ""
                                         << "" << QStringList{"CREATE TABLE Dal_Bls (Bls_Codigo BIGINT, Name TEXT)"}
                                         << "Tabela dal_bls: faltam as colunas Bls_Shipper1, ";
        QTest::newRow("other columns") << ""
                                       << ""
                                       << QStringList{"CREATE TABLE Dal_NCM (Ncm_Codigo BIGINT, Ncm_Cod_BL BIGINT, "
                                                      "Ncm_Numero TEXT, Ncm_Note TEXT)"}
                                       << "Tabela dal_ncm: colunas desconhecidas ncm_note";
        QTest::newRow("someone else's tables") << ""
                                               << "" << QStringList{"CREATE TABLE invoices (id INTEGER, total REAL)"}
                                               << "O banco de dados não contém as tabelas deste programa";
    }
    void aServerThatCannotBeUsedIsToldAtStartAndLeftUnchanged()
    {
        QFETCH(QString, uri);
        QFETCH(QString, password);
        QFETCH(QStringList, schema);
        QFETCH(QString, said);
        const QString database = newDatabase();
        if (!schema.isEmpty())
            m_server->exec(database, schema);
        if (uri == QLatin1String("tcp"))
            uri = m_server->tcpUri(database);
        else if (uri == QLatin1String("missing"))
            uri = m_server->uri(QStringLiteral("nosuchdatabase"));
        else if (uri.isEmpty())
            uri = m_server->uri(database);
        qputenv(Store::ServerSetting, uri.toUtf8());
        if (!password.isEmpty())
            qputenv("PGPASSWORD", password.toUtf8());
        const QStringList before = shape();
        const QString message = storeMessage([] { Store::open(QDir::currentPath()); });
        QVERIFY2(message.contains(said), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("s3cret")), qPrintable(message));
        QVERIFY(!Store::isOpen());
        QVERIFY(!QFile::exists(QString::fromLatin1(Store::FileName)));
        QCOMPARE(shape(), before);
    }
};

DALVORA_TEST_MAIN(TestServerStore)
#include "tst_serverstore.moc"
