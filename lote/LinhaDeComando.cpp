// The batch command's line read with QCommandLineParser: the four fixed arguments, the verb's own
// arguments and options, and the options every verb takes. Every usage error is found here, before the
// database is opened.
#include "lote/ValidacaoArgumentos.h"
#include "lote/Verbos.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

const QString Ajuda = QStringLiteral("ajuda");

QString semTracos(const QString &opcao)
{
    return opcao.mid(opcao.startsWith(QLatin1String("--")) ? 2 : 1);
}

// Every option any verb knows, once: an option takes a value in every verb that has it or in none.
void declararOpcoes(QCommandLineParser &parser)
{
    QList<OpcaoLote> todas = {Opcao::Silencioso, Opcao::Detalhes};
    for (const DefinicaoVerbo &v : Verbos())
        todas << v.opcoes;
    QStringList declaradas;
    for (const OpcaoLote &o : todas) {
        if (declaradas.contains(o.nome))
            continue;
        declaradas << o.nome;
        parser.addOption(o.temValor() ? QCommandLineOption(o.semTracos(), QString(), QStringLiteral("valor"))
                                      : QCommandLineOption(o.semTracos()));
    }
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), Ajuda}));
}

// The option as it was typed, for a name the parser did not know.
QString comoDigitada(const QStringList &linha, const QString &nome)
{
    for (const QString &a : linha)
        if (a.startsWith(QLatin1Char('-')) && semTracos(a).section(QLatin1Char('='), 0, 0) == nome)
            return a.section(QLatin1Char('='), 0, 0);
    return QStringLiteral("--") + nome;
}

// The options given, checked against the verb's own; flags map to "".
bool lerOpcoes(const QCommandLineParser &parser, const DefinicaoVerbo &verbo, ArgumentosLote &args,
               QString &erro)
{
    for (const QString &nome : parser.optionNames()) {
        const QString digitada = QStringLiteral("--") + nome;
        if (digitada == Opcao::Silencioso.nome || digitada == Opcao::Detalhes.nome)
            continue;
        const OpcaoLote *opcao = verbo.opcao(digitada);
        if (!opcao) {
            erro = QStringLiteral("opção desconhecida para %1: %2").arg(verbo.nome, digitada);
            return false;
        }
        args.opcoes.insert(opcao->nome, opcao->temValor() ? parser.value(nome) : QString());
    }
    args.sim = args.tem(Opcao::Sim);
    args.json = args.tem(Opcao::Json);
    args.silencioso = parser.isSet(Opcao::Silencioso.semTracos());
    args.detalhes = parser.isSet(Opcao::Detalhes.semTracos());
    if (args.silencioso && args.detalhes) {
        erro = QStringLiteral("as opções %1 e %2 não podem ser usadas juntas")
                   .arg(Opcao::Silencioso.nome, Opcao::Detalhes.nome);
        return false;
    }
    return true;
}

// What the parser could not read: an option no verb knows, or a value option at the end of the line.
QString erroDaAnalise(const QCommandLineParser &parser, const QStringList &linha, const QString &verbo)
{
    const QStringList desconhecidas = parser.unknownOptionNames();
    if (!desconhecidas.isEmpty())
        return QStringLiteral("opção desconhecida para %1: %2")
            .arg(verbo, comoDigitada(linha, desconhecidas[0]));
    return QStringLiteral("a opção %1 pede um valor").arg(linha.last());
}

} // namespace

bool AnalisarArgumentos(const QStringList &linha, ArgumentosLote &args, QString &erro)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    declararOpcoes(parser);
    const bool lida = parser.parse(QStringList{QStringLiteral("TvEcontasLote")} + linha);
    if (parser.isSet(Ajuda)) {
        args.ajuda = true;
        return true;
    }
    const QStringList posicionais = parser.positionalArguments();
    if (posicionais.size() < 4) {
        erro = QStringLiteral("argumentos insuficientes");
        return false;
    }
    args.banco = posicionais[0];
    args.ano = posicionais[1];
    args.usuario = posicionais[2];
    args.verbo = posicionais[3];
    args.argumentos = posicionais.mid(4);
    const DefinicaoVerbo *verbo = VerboDeNome(args.verbo);
    if (!verbo) {
        erro = QStringLiteral("verbo desconhecido: %1").arg(args.verbo);
        return false;
    }
    static const QRegularExpression ano(QStringLiteral("^[0-9]{4}$"));
    if (!ano.match(args.ano).hasMatch()) {
        erro = QStringLiteral("ano inválido: %1 (quatro dígitos)").arg(args.ano);
        return false;
    }
    if (!lida) {
        erro = erroDaAnalise(parser, linha, args.verbo);
        return false;
    }
    if (!lerOpcoes(parser, *verbo, args, erro))
        return false;
    const int n = int(args.argumentos.size());
    if (n < verbo->minimoArgumentos || (verbo->maximoArgumentos >= 0 && n > verbo->maximoArgumentos)) {
        erro = QStringLiteral("número de argumentos inválido para %1").arg(args.verbo);
        return false;
    }
    return ValidarValoresDoVerbo(*verbo, args, erro);
}
