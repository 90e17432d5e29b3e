// The history of the program's actions through the batch command on the sample municipality: each action
// leaves its row however it ends, a resend says so and both exports keep their digests, a receipt and an
// accepted finding outlive the process that recorded them, and a database user who may not create the
// program's tables is told once while the month's work goes on unchanged.
#include "fixtures/lib/GeradorAmostra.h"
#include "support/LoteTeste.h"
#include "support/OperadorTeste.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Each test works on its own copy of the sample made by copiaDaAmostra, so rows one test records
// never show up in another's history; only m_amostra, built once in initTestCase, is shared.
class TesteHistorico : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cadaAcaoDeixaSuaLinha();
    void reenvioProtocoloEAceiteSobrevivemAoReinicio();
    void semDireitoDeCriarAsTabelasOTrabalhoNaoMuda();

private:
    // Runs the batch program with the database, year 2024 and operator ANA placed before the verb
    // and its arguments. An empty banco falls back to the shared sample.
    ExecucaoLote lote(const QStringList &argumentos, const QString &banco = QString());
    // The rows of `historico [competencia] --json`, oldest first.
    QJsonArray historico(const QString &competencia, const QString &banco = QString());
    // Returns a fresh copy of the sample under the given name in the temporary folder. It removes
    // any earlier file first, because QFile::copy does not overwrite an existing target.
    QString copiaDaAmostra(const QString &nome);

    // Holds the sample, its copies and every export folder; it is removed together with the test
    // object.
    QTemporaryDir m_pasta;
    // Path of the sample built in initTestCase. It is only copied, never passed to lote by these
    // tests, so each copy starts from the same two months.
    QString m_amostra;
};

namespace {

// Competence argument in MMYYYY form for February of the sample year. It is also the value every
// history row of these tests must carry.
const QString Fevereiro = QStringLiteral("022024");

// Hex SHA-256 of the file's bytes, lowercase as QByteArray::toHex gives it, for comparison with
// the digest text each export row stores. A file that cannot be opened yields an empty array.
QByteArray Sha256(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// The submission files under the folder, by relative name, with their bytes.
QMap<QString, QByteArray> ArquivosDeEnvio(const QString &pasta)
{
    QMap<QString, QByteArray> arquivos;
    // Counts only files named ECONTAS-*.TXT, at any depth, so the SHA256SUMS manifest beside them
    // stays out of both the count and the comparison.
    QDirIterator it(pasta, {QStringLiteral("ECONTAS-*.TXT")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        // Keys are relative to the folder, so two export folders holding the same files in the
        // same layout compare equal as maps.
        arquivos.insert(QDir(pasta).relativeFilePath(f.fileName()), f.readAll());
    }
    return arquivos;
}

// "acao: resultado" of each row, in order.
QStringList Acoes(const QJsonArray &linhas)
{
    QStringList acoes;
    // A row lacking either field contributes an empty part, for example ": concluída", which then
    // fails the caller's list comparison.
    for (const QJsonValue &v : linhas)
        acoes << v[QStringLiteral("acao")].toString() + QStringLiteral(": ") +
                     v[QStringLiteral("resultado")].toString();
    return acoes;
}

} // namespace

// Builds the sample once with the minimum number of servants and only the January and February
// payrolls of 2024; every test copies it.
void TesteHistorico::initTestCase()
{
    OperadorTeste operador;
    m_amostra = m_pasta.filePath(QStringLiteral("amostra.fdb"));
    ParametrosAmostra parametros;
    parametros.ano = 2024;
    parametros.servidores = Amostra::MinimoServidores;
    parametros.meses = {QStringLiteral("JAN"), QStringLiteral("FEV")};
    CriarBancoAmostra(m_amostra, parametros);
}

QString TesteHistorico::copiaDaAmostra(const QString &nome)
{
    const QString copia = m_pasta.filePath(nome);
    QFile::remove(copia);
    QFile::copy(m_amostra, copia);
    return copia;
}

// The three leading arguments are fixed, so every history row these tests read names ANA as the
// operator.
ExecucaoLote TesteHistorico::lote(const QStringList &argumentos, const QString &banco)
{
    return ExecutarLote(
        QStringList{banco.isEmpty() ? m_amostra : banco, QStringLiteral("2024"), QStringLiteral("ANA")} +
        argumentos);
}

// Builds `historico [competencia] --json`, where an empty competencia asks for every month. A
// non-zero status is only logged. Output that is not JSON, or lacks the historico key, gives an
// empty array, so the failure shows up as a mismatch in the caller's checks.
QJsonArray TesteHistorico::historico(const QString &competencia, const QString &banco)
{
    QStringList argumentos = {QStringLiteral("historico")};
    if (!competencia.isEmpty())
        argumentos << competencia;
    // `<<` appends --json to argumentos in place and hands the same list on to lote.
    const ExecucaoLote e = lote(argumentos << QStringLiteral("--json"), banco);
    if (e.saida != 0)
        qWarning("historico: %s", qPrintable(e.erros));
    return QJsonDocument::fromJson(e.saidaPadrao.toUtf8())
        .object()
        .value(QStringLiteral("historico"))
        .toArray();
}

void TesteHistorico::cadaAcaoDeixaSuaLinha()
{
    // Every action of this test lands in one fresh copy, so the history read at the end holds only
    // these seven rows, in the order the runs below made them.
    const QString banco = copiaDaAmostra(QStringLiteral("acoes.fdb"));
    const QString envio = m_pasta.filePath(QStringLiteral("acoes"));
    // processar with --sim runs critiques, generation and export in one go, leaving the first
    // three rows.
    QCOMPARE(lote({QStringLiteral("processar"), Fevereiro, envio, QStringLiteral("--sim")}, banco).saida, 0);
    // conferir exits with status 3 because it finds blocking items. Its row still reads concluída,
    // and the count appears in its message, checked at the end.
    QCOMPARE(lote({QStringLiteral("conferir"), Fevereiro}, banco).saida, 3);
    // The operator's No, and an export the file system refuses.
    QCOMPARE(lote({QStringLiteral("desfazer"), Fevereiro}, banco).saida, 3);
    // The file system refuses a folder under /proc, so the export ends with status 1. Its stderr
    // text is kept so it can be matched against the failed row's message.
    const ExecucaoLote recusada =
        lote({QStringLiteral("exportar"), Fevereiro, QStringLiteral("/proc/econtas")}, banco);
    QCOMPARE(recusada.saida, 1);
    // With --sim the undo goes through; this is the seventh row.
    QCOMPARE(lote({QStringLiteral("desfazer"), Fevereiro, QStringLiteral("--sim")}, banco).saida, 0);

    const QJsonArray linhas = historico(Fevereiro, banco);
    QCOMPARE(Acoes(linhas),
             (QStringList{"críticas: concluída", "geração: concluída", "exportação: concluída",
                          "conferência: concluída", "exclusão da geração: cancelada pelo operador",
                          "exportação: falhou", "exclusão da geração: concluída"}));
    // Every row, whatever its outcome, carries the month, the operator given to lote, a non-empty
    // workstation and program version, and a start no later than its end, both parsed as ISO dates
    // with milliseconds.
    for (const QJsonValue &l : linhas) {
        QCOMPARE(l[QStringLiteral("competencia")].toString(), Fevereiro);
        QCOMPARE(l[QStringLiteral("operador")].toString(), QStringLiteral("ANA"));
        QVERIFY(!l[QStringLiteral("estacao")].toString().isEmpty());
        QVERIFY(!l[QStringLiteral("versao")].toString().isEmpty());
        QVERIFY(QDateTime::fromString(l[QStringLiteral("inicio")].toString(), Qt::ISODateWithMs) <=
                QDateTime::fromString(l[QStringLiteral("fim")].toString(), Qt::ISODateWithMs));
    }
    // Row 1 is the generation. Its record text must list the record types 010, 020, 030, 040, 041,
    // 042 and 043 in that order, each with a count; on a mismatch the text is printed.
    const QJsonValue geracao = linhas[1];
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^010: \\d+, 020: \\d+, 030: \\d+, 040: \\d+, 041: \\d+, 042: \\d+, "
                                "043: \\d+$"))
                 .match(geracao[QStringLiteral("registros")].toString())
                 .hasMatch(),
             qPrintable(geracao[QStringLiteral("registros")].toString()));
    // Row 2 is processar's export. Its folder, file count and manifest digest must match what is
    // on disk, and as the month's first export it is submission 1.
    const QJsonValue exportacao = linhas[2];
    QCOMPARE(exportacao[QStringLiteral("pasta")].toString(), envio);
    QCOMPARE(exportacao[QStringLiteral("arquivos")].toInt(), ArquivosDeEnvio(envio).size());
    QCOMPARE(exportacao[QStringLiteral("sha256")].toString().toLatin1(),
             Sha256(envio + QStringLiteral("/SHA256SUMS")));
    QCOMPARE(exportacao[QStringLiteral("envio")].toInt(), 1);
    // Row 3, the conferência, reports two blocking items at the start of its message.
    QVERIFY(linhas[3][QStringLiteral("mensagem")].toString().startsWith(
        QStringLiteral("Conferência: 2 impeditivos")));
    // Row 5 is the refused export. Its message must appear inside the stderr the program printed.
    // The next check stops an empty message from passing, since every string contains the empty
    // one.
    QVERIFY(recusada.erros.contains(linhas[5][QStringLiteral("mensagem")].toString()));
    QVERIFY(!linhas[5][QStringLiteral("mensagem")].toString().isEmpty());
}

// On one copy this test does a first export through processar, then a resend, then records,
// replaces and restores a receipt, then accepts a finding. Each result is then read back by new
// processes, and it ends with a declined regeneration and an undo.
void TesteHistorico::reenvioProtocoloEAceiteSobrevivemAoReinicio()
{
    const QString banco = copiaDaAmostra(QStringLiteral("reenvio.fdb"));
    const QString primeira = m_pasta.filePath(QStringLiteral("primeira"));
    const QString segunda = m_pasta.filePath(QStringLiteral("segunda"));
    QCOMPARE(lote({QStringLiteral("processar"), Fevereiro, primeira, QStringLiteral("--sim")}, banco).saida,
             0);
    // Without --sim, a second export of an exported month still succeeds with status 0; the
    // warning about the earlier export goes to stdout.
    const ExecucaoLote reenvio = lote({QStringLiteral("exportar"), Fevereiro, segunda}, banco);
    QCOMPARE(reenvio.saida, 0);
    // MultilineOption lets ^ and $ match the warning's own line inside the whole output. Capture 1
    // is the first export's date and capture 2 its file count.
    const QRegularExpressionMatch aviso =
        QRegularExpression(
            QStringLiteral("^Reenvio: a competência 02/2024 já foi exportada em (\\d\\d/\\d\\d/\\d{4}) às "
                           "\\d\\d:\\d\\d por ANA \\((\\d+) arquivos\\)$"),
            QRegularExpression::MultilineOption)
            .match(reenvio.saidaPadrao);
    QVERIFY2(aviso.hasMatch(), qPrintable(reenvio.saidaPadrao));
    // The first export ran moments earlier in this test, so its date must be today's in dd/MM/yyyy
    // form.
    QCOMPARE(aviso.captured(1), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The count in the warning must equal the number of data files the first export wrote.
    QCOMPARE(aviso.captured(2).toInt(), ArquivosDeEnvio(primeira).size());
    // The success box names the resend, its number and the submission it replaces.
    QVERIFY2(reenvio.saidaPadrao.contains(
                 QStringLiteral(
                     "Arquivos exportados com sucesso.\nReenvio nº 2 da competência 02/2024: substitui o "
                     "envio nº 1, exportado em %1 às ")
                     .arg(aviso.captured(1))),
             qPrintable(reenvio.saidaPadrao));
    // The same generation sent twice: the same files, each export with its own manifest digest.
    QCOMPARE(ArquivosDeEnvio(segunda), ArquivosDeEnvio(primeira));

    // Without a question, the receipt attaches to the latest export, submission 2, as the refusal
    // message below names it.
    QCOMPARE(lote({QStringLiteral("protocolo"), Fevereiro, QStringLiteral("TCM-2024-0042"),
                   QStringLiteral("--data"), QStringLiteral("05/03/2024")},
                  banco)
                 .saida,
             0);
    // A second, different receipt for the same submission asks first: refused without --sim (status 3),
    // recorded with it, and the history keeps the first one.
    const QStringList outroProtocolo = {QStringLiteral("protocolo"), Fevereiro,
                                        QStringLiteral("TCM-2024-0099"), QStringLiteral("--data"),
                                        QStringLiteral("06/03/2024")};
    // Without --sim the replacement is declined with status 3. That attempt still leaves a history
    // row, cancelled by the operator.
    const ExecucaoLote recusado = lote(outroProtocolo, banco);
    QCOMPARE(recusado.saida, 3);
    QVERIFY2(
        recusado.saidaPadrao.contains(QStringLiteral("O Envio nº 2 já tem o protocolo TCM-2024-0042 de "
                                                     "05/03/2024. Substituir pelo protocolo TCM-2024-0099?")),
        qPrintable(recusado.saidaPadrao));
    // Adding --sim answers the question and records the second receipt in place of the first.
    QCOMPARE(lote(outroProtocolo + QStringList{QStringLiteral("--sim")}, banco).saida, 0);
    // The plain-text history, without --json, describes the replacement and names both receipts.
    QVERIFY(lote({QStringLiteral("historico"), Fevereiro}, banco)
                .saidaPadrao.contains(
                    QStringLiteral("protocolo TCM-2024-0099 de 06/03/2024 ligado ao Envio nº 2, no "
                                   "lugar do protocolo TCM-2024-0042 de 05/03/2024")));
    // And back to the first, for what follows.
    QCOMPARE(lote({QStringLiteral("protocolo"), Fevereiro, QStringLiteral("TCM-2024-0042"),
                   QStringLiteral("--data"), QStringLiteral("05/03/2024"), QStringLiteral("--sim")},
                  banco)
                 .saida,
             0);
    // Text for the accepted finding; it must come back verbatim in conferir's output further down.
    const QString justificativa = QStringLiteral("Acúmulo lícito: professor e técnico, processo 12/2023");
    const ExecucaoLote conferida =
        lote({QStringLiteral("conferir"), Fevereiro, QStringLiteral("--json")}, banco);
    // Takes the registration of the last ACUMULO finding in conferir's JSON; the sample must have
    // at least one, as the next check demands.
    QString chave;
    for (const QJsonValue &a :
         QJsonDocument::fromJson(conferida.saidaPadrao.toUtf8())[QStringLiteral("achados")].toArray())
        if (a[QStringLiteral("grupo")].toString() == QStringLiteral("ACUMULO"))
            chave = a[QStringLiteral("matricula")].toString();
    QVERIFY(!chave.isEmpty());
    // Accepting that ACUMULO finding succeeds with status 0 and adds the aceite row.
    QCOMPARE(
        lote({QStringLiteral("aceitar"), Fevereiro, QStringLiteral("ACUMULO"), chave, justificativa}, banco)
            .saida,
        0);
    // A blocking finding is not for accepting: a usage error, before the database is opened.
    QCOMPARE(lote({QStringLiteral("aceitar"), Fevereiro, QStringLiteral("CPF"), chave, justificativa}, banco)
                 .saida,
             2);

    // Each later command is a new process: what it reads was kept in the database.
    const QJsonArray linhas = historico(Fevereiro, banco);
    // Collects the export rows. There must be exactly two, numbered 1 and 2, each with the digest
    // of its own folder's SHA256SUMS, even though the data files of the two folders are identical.
    QList<QJsonObject> exportacoes;
    for (const QJsonValue &l : linhas)
        if (l[QStringLiteral("acao")].toString() == QStringLiteral("exportação"))
            exportacoes << l.toObject();
    QCOMPARE(exportacoes.size(), 2);
    QCOMPARE(exportacoes[0][QStringLiteral("envio")].toInt(), 1);
    QCOMPARE(exportacoes[1][QStringLiteral("envio")].toInt(), 2);
    QCOMPARE(exportacoes[0][QStringLiteral("sha256")].toString().toLatin1(),
             Sha256(primeira + QStringLiteral("/SHA256SUMS")));
    QCOMPARE(exportacoes[1][QStringLiteral("sha256")].toString().toLatin1(),
             Sha256(segunda + QStringLiteral("/SHA256SUMS")));
    // Only submission 2 holds the receipt; submission 1's field is JSON null. The receipt date
    // comes back in ISO form, although it was given as day/month/year.
    QVERIFY(exportacoes[0][QStringLiteral("protocolo")].isNull());
    QCOMPARE(exportacoes[1][QStringLiteral("protocolo")].toString(), QStringLiteral("TCM-2024-0042"));
    QCOMPARE(exportacoes[1][QStringLiteral("dataProtocolo")].toString(), QStringLiteral("2024-03-05"));
    // mid(3) skips processar's three rows. The CPF usage error leaves no row, so the list ends at
    // the aceite row.
    QCOMPARE(Acoes(linhas).mid(3),
             (QStringList{"exportação: concluída", "protocolo: concluída",
                          "protocolo: cancelada pelo operador", "protocolo: concluída",
                          "protocolo: concluída", "conferência: concluída", "aceite: concluída"}));

    // The plain conferir output marks the accepted finding with the operator, today's date and the
    // justification, and its totals count one accepted.
    const ExecucaoLote depois = lote({QStringLiteral("conferir"), Fevereiro}, banco);
    QVERIFY2(depois.saidaPadrao.contains(
                 QStringLiteral(" [aceito por ANA em %1: %2]")
                     .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), justificativa)),
             qPrintable(depois.saidaPadrao));
    QVERIFY2(depois.saidaPadrao.contains(QStringLiteral(", 1 aceitos\n")), qPrintable(depois.saidaPadrao));
    // `meses --json` lists every month; among them only February may have a non-null receipt.
    const QJsonArray meses =
        QJsonDocument::fromJson(lote({QStringLiteral("meses"), QStringLiteral("--json")}, banco)
                                    .saidaPadrao.toUtf8())[QStringLiteral("meses")]
            .toArray();
    QStringList comProtocolo;
    for (const QJsonValue &m : meses)
        if (!m[QStringLiteral("protocolo")].isNull())
            comProtocolo << m[QStringLiteral("competencia")].toString();
    QCOMPARE(comProtocolo, QStringList{Fevereiro});

    // Generating again or undoing a month the court has a receipt for asks first, naming the receipt and
    // the resend that comes next; undone, the month's receipt is the earlier submission's.
    const ExecucaoLote gerar = lote({QStringLiteral("gerar"), Fevereiro}, banco);
    // Status 3: without --sim the regeneration stops at the question. On failure both streams are
    // printed to show where the prompt went.
    QCOMPARE(gerar.saida, 3);
    QVERIFY2(gerar.saidaPadrao.contains(QStringLiteral(
                 "A competência 02/2024 já foi enviada ao tribunal: o envio nº 2 tem o protocolo "
                 "TCM-2024-0042 de 05/03/2024.\nSe a competência for gerada de novo, o próximo "
                 "envio será o reenvio nº 3. Deseja continuar?")),
             qPrintable(gerar.saidaPadrao + gerar.erros));
    // With --sim the undo proceeds even though the month has a receipt.
    QCOMPARE(lote({QStringLiteral("desfazer"), Fevereiro, QStringLiteral("--sim")}, banco).saida, 0);
    const QJsonArray depoisDeDesfeito =
        QJsonDocument::fromJson(lote({QStringLiteral("meses"), QStringLiteral("--json")}, banco)
                                    .saidaPadrao.toUtf8())[QStringLiteral("meses")]
            .toArray();
    // After the undo, February's entry must flag that its receipt belongs to the earlier
    // submission.
    for (const QJsonValue &m : depoisDeDesfeito)
        if (m[QStringLiteral("competencia")].toString() == Fevereiro)
            QVERIFY(m[QStringLiteral("protocoloDoEnvioAnterior")].toBool());
}

// Gives a BALCONISTA user every right on the existing tables, runs processar and historico as that
// user, then compares the submission files with those of a normal run on another copy.
void TesteHistorico::semDireitoDeCriarAsTabelasOTrabalhoNaoMuda()
{
    const QString banco = copiaDaAmostra(QStringLiteral("balconista.fdb"));
    // A user who may read and write every payroll table, and create nothing.
    QProcess isql;
    // isql-fb connects as SYSDBA and reads the script from stdin; -q keeps its interactive banner
    // out.
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), banco});
    // The block walks every non-system table (rdb$system_flag = 0) and grants all on each to
    // BALCONISTA, but no right to create tables. The term changes let ^ end the block, and commit
    // makes the grants last after isql exits.
    isql.write(
        "set term ^;\nexecute block as declare n varchar(63); begin for select trim(rdb$relation_name) from "
        "rdb$relations where rdb$system_flag = 0 into :n do execute statement 'grant all on ' || n || "
        "' to BALCONISTA'; end^\nset term ;^\ncommit;\n");
    // Closing stdin ends isql's input so it can exit; it gets up to sixty seconds.
    isql.closeWriteChannel();
    QVERIFY(isql.waitForFinished(60000));
    QCOMPARE(isql.exitCode(), 0);

    // ISC_USER sets the Firebird user, and the batch runs started below inherit it. Its earlier
    // value, or its absence, is restored right after the two runs.
    const bool tinhaUsuario = qEnvironmentVariableIsSet("ISC_USER");
    const QByteArray usuario = qgetenv("ISC_USER");
    qputenv("ISC_USER", "BALCONISTA");
    const QString envio = m_pasta.filePath(QStringLiteral("balconista"));
    const ExecucaoLote processar =
        lote({QStringLiteral("processar"), Fevereiro, envio, QStringLiteral("--sim")}, banco);
    // historico with no competence, run while the history tables could not be created.
    const ExecucaoLote semHistorico = lote({QStringLiteral("historico")}, banco);
    if (tinhaUsuario)
        qputenv("ISC_USER", usuario);
    else
        qunsetenv("ISC_USER");
    // The checks come after the variable is restored, because a failing QCOMPARE returns at once
    // and would otherwise leave BALCONISTA set for later tests.
    QCOMPARE(processar.saida, 0);
    // The notice appears exactly once on stderr, although processar runs several actions, and it
    // carries Firebird's privilege error text.
    QCOMPARE(processar.erros.count(QStringLiteral("Histórico indisponível: ")), 1);
    QVERIFY2(processar.erros.contains(QStringLiteral("There is no privilege for this operation")),
             qPrintable(processar.erros));
    // Asking for the history itself fails with status 1.
    QCOMPARE(semHistorico.saida, 1);

    // A reference run on a fresh copy as the usual user, with the same verb and month.
    const QString referencia = m_pasta.filePath(QStringLiteral("referencia"));
    QCOMPARE(lote({QStringLiteral("processar"), Fevereiro, referencia, QStringLiteral("--sim")},
                  copiaDaAmostra(QStringLiteral("referencia.fdb")))
                 .saida,
             0);
    // This check comes first so that two empty folders cannot compare equal.
    QVERIFY(!ArquivosDeEnvio(envio).isEmpty());
    QCOMPARE(ArquivosDeEnvio(envio), ArquivosDeEnvio(referencia));
}

QTEST_GUILESS_MAIN(TesteHistorico)
#include "test_historico.moc"
