# The failures screen, the special-start aircraft, warnings and 3-D path screens, and
# the five pages of instructions. Labels read "left|right"; a leading '-' keeps a label
# on one line. The mode list (93) is split at '-', so its items hold none.
from lang_table import T

SCREEN_TEXT = {
    # failures: the parameter of each mode, the mode list, mean time, repair, tabs
    89: T("|min MTBF", "|min MTBF", "|min MTBF", "|min MTBF", "|min MTBF", "|분 MTBF", "|min MTBF"),
    90: T("|min to go", "|min avant", "|min bis", "|min prima", "|min antes", "|분 후", "|min antes"),
    91: T("|kt IAS", "|kt IAS", "|kt IAS", "|kt IAS", "|kt IAS", "|kt IAS", "|kt IAS"),
    92: T("|ft MSL", "|ft MSL", "|ft MSL", "|ft MSL", "|ft MSL", "|ft MSL", "|ft MSL"),
    93: T("Working-Own MTBF-At a time-Above speed-Above alt.-On fail key-Failed",
          "En service-MTBF propre-A une heure-Vitesse sup.-Altitude sup.-Touche panne-En panne",
          "Intakt-Eigene MTBF-Nach Zeit-Ab Fahrt-Ab Hoehe-Per Taste-Ausgefallen",
          "Funziona-MTBF propria-A un'ora-Oltre velocita-Oltre quota-Tasto guasto-Guasto",
          "Funciona-MTBF propio-A una hora-Sobre veloc.-Sobre altitud-Tecla fallo-Averiado",
          "정상-개별 MTBF-정해진 시간-속도 초과-고도 초과-고장 키-고장",
          "Funciona-MTBF propria-Numa hora-Acima veloc.-Acima altitude-Tecla falha-Avariado"),
    190: T("-Mean time between failures|hours", "-Temps moyen entre pannes|heures",
           "-Mittlere Zeit zwischen Ausfaellen|Stunden", "-Tempo medio fra guasti|ore",
           "-Tiempo medio entre fallos|horas", "-평균 고장 간격|시간", "-Tempo medio entre falhas|horas"),
    283: T("Repair everything", "Tout reparer", "Alles reparieren", "Ripara tutto", "Reparar todo",
           "모두 수리", "Reparar tudo"),
    544: T("General", "General", "Allgemein", "Generale", "General", "일반", "Geral"),
    976: T("Instruments", "Instruments", "Instrumente", "Strumenti", "Instrument.", "계기", "Instrum."),
    977: T("Systems", "Systemes", "Systeme", "Sistemi", "Sistemas", "계통", "Sistemas"),
    893: T("Engines", "Moteurs", "Triebwerke", "Motori", "Motores", "엔진", "Motores"),
    894: T("Eng. parts", "Pieces mot.", "Tw.-Teile", "Parti mot.", "Piezas mot.", "엔진 부품", "Pecas mot."),
    895: T("Airframe", "Cellule", "Zelle", "Cellula", "Estructura", "기체", "Estrutura"),
    # special-start aircraft
    618: T("|Shuttle carrier aircraft", "|Avion porteur de la navette", "|Traegerflugzeug der Raumfaehre",
           "|Aereo vettore dello shuttle", "|Avion portador del transbordador", "|우주선 운반기",
           "|Aviao portador do onibus espacial"),
    619: T("|Glider tow plane", "|Avion remorqueur", "|Schleppflugzeug", "|Aereo trainatore",
           "|Avion remolcador", "|글라이더 예인기", "|Aviao rebocador"),
    691: T("|Air force tanker", "|Ravitailleur armee de l'air", "|Tanker der Luftwaffe",
           "|Aerocisterna aeronautica", "|Cisterna de la fuerza aerea", "|공군 급유기",
           "|Reabastecedor da forca aerea"),
    692: T("|Navy tanker", "|Ravitailleur marine", "|Tanker der Marine", "|Aerocisterna marina",
           "|Cisterna de la armada", "|해군 급유기", "|Reabastecedor da marinha"),
    693: T("|Drop-launch carrier", "|Avion largueur", "|Absetz-Traeger", "|Aereo di lancio",
           "|Avion lanzador", "|공중 발사 모기", "|Aviao lancador"),
    694: T("-Tanker speed, kt TAS|", "-Ravitailleur, kt vraie|", "-Tanker, kt TAS|", "-Cisterna, kt TAS|",
           "-Cisterna, kt TAS|", "-급유기 속도 kt|", "-Reabastecedor, kt TAS|"),
    695: T("-Tanker altitude, ft|", "-Ravitailleur, altitude ft|", "-Tanker, Hoehe ft|", "-Cisterna, quota ft|",
           "-Cisterna, altitud ft|", "-급유기 고도 ft|", "-Reabastecedor, altitude ft|"),
    696: T("-Tanker heading, true|", "-Ravitailleur, cap vrai|", "-Tanker, Kurs rw.|", "-Cisterna, prua vera|",
           "-Cisterna, rumbo verd.|", "-급유기 진방위|", "-Reabastecedor, proa verd.|"),
    697: T("|-kt TAS, drop-launch carrier", "|-kt vraie, avion largueur", "|-kt TAS, Absetz-Traeger",
           "|-kt TAS, aereo di lancio", "|-kt TAS, avion lanzador", "|-kt 공중 발사 모기 속도",
           "|-kt TAS, aviao lancador"),
    698: T("|-ft, drop-launch carrier", "|-ft, avion largueur", "|-ft, Absetz-Traeger", "|-ft, aereo di lancio",
           "|-ft, avion lanzador", "|-ft 공중 발사 모기 고도", "|-ft, aviao lancador"),
    699: T("|-deg true, drop-launch carrier", "|-deg vrai, avion largueur", "|-Grad rw., Absetz-Traeger",
           "|-gradi veri, aereo di lancio", "|-grados verd., avion lanzador", "|-도 공중 발사 모기 진방위",
           "|-graus verd., aviao lancador"),
    # warnings and start options: check boxes with the label to the right
    515: T("|-Start flights on the ramp", "|-Depart au parking", "|-Start auf dem Vorfeld",
           "|-Partenza dal piazzale", "|-Salir desde la plataforma", "|-계류장에서 시작", "|-Partir do patio"),
    197: T("|-Start with the engines running", "|-Depart moteurs en marche", "|-Start mit laufenden Triebwerken",
           "|-Partenza a motori accesi", "|-Salir con los motores en marcha", "|-엔진 켠 채 시작",
           "|-Partir com motores ligados"),
    202: T("|-Warn above the never-exceed speed", "|-Alarme au-dela de la VNE", "|-Warnung ueber VNE",
           "|-Avviso oltre la VNE", "|-Aviso sobre la VNE", "|-VNE 초과 경고", "|-Aviso acima da VNE"),
    203: T("|-Warn above the load-factor limit", "|-Alarme au-dela du facteur de charge",
           "|-Warnung ueber dem Lastvielfachen", "|-Avviso oltre il fattore di carico",
           "|-Aviso sobre el factor de carga", "|-하중 한계 초과 경고", "|-Aviso acima do fator de carga"),
    204: T("|-Warn above the flap speed", "|-Alarme au-dela de la VFE", "|-Warnung ueber VFE",
           "|-Avviso oltre la VFE", "|-Aviso sobre la VFE", "|-플랩 속도 초과 경고", "|-Aviso acima da VFE"),
    205: T("|-Warn above the gear speed", "|-Alarme au-dela de la VLE", "|-Warnung ueber VLE",
           "|-Avviso oltre la VLE", "|-Aviso sobre la VLE", "|-착륙 장치 속도 초과 경고", "|-Aviso acima da VLE"),
    511: T("|-Restart the flight after a crash", "|-Recommencer apres un crash", "|-Nach Absturz neu starten",
           "|-Ripartire dopo uno schianto", "|-Reiniciar tras un choque", "|-추락 후 다시 시작",
           "|-Reiniciar apos um acidente"),
    516: T("|-Show warnings as text", "|-Alarmes en texte", "|-Warnungen als Text",
           "|-Avvisi come testo", "|-Avisos como texto", "|-경고를 글로 보기", "|-Avisos como texto"),
    206: T("|-Warn of a low frame rate", "|-Alarme de cadence basse", "|-Warnung bei niedriger Bildrate",
           "|-Avviso di frame rate basso", "|-Aviso de imagenes por segundo bajas", "|-낮은 프레임 속도 경고",
           "|-Aviso de taxa de quadros baixa"),
    514: T("|-Trace the network to Error.out", "|-Trace reseau dans Error.out", "|-Netzwerk in Error.out protokollieren",
           "|-Traccia di rete in Error.out", "|-Traza de red en Error.out", "|-네트워크 기록 Error.out",
           "|-Registro de rede em Error.out"),
    998: T("|-Chart processor time", "|-Graphe du temps processeur", "|-Prozessorzeit zeigen",
           "|-Grafico del tempo di CPU", "|-Grafica del tiempo de CPU", "|-처리 시간 그래프",
           "|-Grafico do tempo de CPU"),
    # 3-D flight path caption
    288: T("Arrow keys turn the view, the zoom keys bring it closer. The red line is the recorded flight.",
           "Les fleches tournent la vue, les touches de zoom la rapprochent. La ligne rouge est le vol enregistre.",
           "Pfeiltasten drehen die Ansicht, die Zoomtasten holen sie naeher. Die rote Linie ist der Flug.",
           "Le frecce ruotano la vista, i tasti zoom la avvicinano. La linea rossa e il volo registrato.",
           "Las flechas giran la vista, las teclas de zoom la acercan. La linea roja es el vuelo grabado.",
           "화살표 키로 돌리고 확대 키로 가까이 봅니다. 빨간 선이 기록된 비행입니다.",
           "As setas giram a vista, as teclas de zoom a aproximam. A linha vermelha e o voo gravado."),
    # instruction tabs
    896: T("Start", "Debut", "Start", "Inizio", "Inicio", "시작", "Inicio"),
    897: T("Flying", "Voler", "Fliegen", "Volare", "Volar", "비행", "Voar"),
    898: T("Radios", "Radios", "Funk", "Radio", "Radios", "무선", "Radios"),
    899: T("Map & more", "Carte etc.", "Karte usw.", "Mappa ecc.", "Mapa etc.", "지도 등", "Mapa etc."),
    900: T("Files", "Fichiers", "Dateien", "File", "Archivos", "파일", "Arquivos"),
}

# The instructions: five pages of four paragraphs each, 901 + 4 x page + paragraph. A
# paragraph has 30 units of height on its page, three lines of the interface font.
INSTRUCTIONS = [
    # getting started
    T("Skyvale starts you on a runway in the aircraft you flew last. Open the menus at the top of the screen "
      "with the mouse; every screen there changes the flight at once, and closing it takes you back to flying.",
      "Skyvale vous place sur une piste dans le dernier avion pilote. Les menus en haut de l'ecran s'ouvrent a la "
      "souris; chaque ecran change le vol tout de suite, et le fermer vous ramene au vol.",
      "Skyvale beginnt auf einer Piste mit dem zuletzt geflogenen Flugzeug. Die Menues oben oeffnen Sie mit der "
      "Maus; jede Seite aendert den Flug sofort, und wer sie schliesst, fliegt weiter.",
      "Skyvale vi mette in pista con l'ultimo aereo usato. I menu in alto si aprono col mouse; ogni schermata "
      "cambia subito il volo, e chiuderla vi riporta al volo.",
      "Skyvale le coloca en una pista con el ultimo avion que volo. Los menus de arriba se abren con el raton; "
      "cada pantalla cambia el vuelo al momento, y al cerrarla vuelve a volar.",
      "Skyvale는 마지막에 탄 항공기로 활주로에서 시작합니다. 화면 위 메뉴는 마우스로 엽니다. 각 화면은 바로 비행을 바꿉니다.",
      "O Skyvale comeca numa pista com o ultimo aviao voado. Os menus no alto abrem com o mouse; cada tela muda o "
      "voo na hora, e fecha-la leva de volta ao voo."),
    T("Pick an aircraft from the File menu and an airport from the airport screen. The quick-flight screen "
      "sets the airport, the time and the weather together, and can open every time the program starts.",
      "Choisissez un avion dans le menu Fichier et un aeroport dans l'ecran des aeroports. L'ecran de vol rapide "
      "regle ensemble l'aeroport, l'heure et la meteo.",
      "Ein Flugzeug waehlen Sie im Menue Datei, einen Flughafen auf der Flughafenseite. Der Schnellflug stellt "
      "Flughafen, Uhrzeit und Wetter zusammen ein.",
      "Scegliete un aereo dal menu File e un aeroporto dalla schermata degli aeroporti. Il volo rapido imposta "
      "insieme aeroporto, ora e meteo.",
      "Elija un avion en el menu Archivo y un aeropuerto en la pantalla de aeropuertos. El vuelo rapido fija a la "
      "vez el aeropuerto, la hora y el tiempo.",
      "파일 메뉴에서 항공기를, 공항 화면에서 공항을 고릅니다. 빠른 비행 화면은 공항과 시간과 날씨를 함께 정합니다.",
      "Escolha um aviao no menu Arquivo e um aeroporto na tela de aeroportos. O voo rapido ajusta juntos o "
      "aeroporto, a hora e o tempo."),
    T("A joystick flies best: set its axes, buttons and null zones on the joystick and equipment screen. "
      "Without one, the mouse flies the aircraft while the middle of the screen is held.",
      "Un joystick vole le mieux: reglez axes, boutons et zones mortes dans l'ecran joystick et equipement. "
      "Sans joystick, la souris pilote l'avion.",
      "Am besten fliegt ein Joystick: Achsen, Knoepfe und Totzonen stellen Sie auf der Joystick-Seite ein. Ohne "
      "ihn steuert die Maus das Flugzeug.",
      "Un joystick vola meglio: assi, pulsanti e zone morte si impostano nella schermata joystick. Senza, il "
      "mouse pilota l'aereo.",
      "Con un joystick se vuela mejor: ajuste ejes, botones y zonas muertas en la pantalla del joystick. Sin el, "
      "el raton pilota el avion.",
      "조이스틱이 가장 좋습니다. 축과 버튼과 무감 영역은 조이스틱 화면에서 정합니다. 없으면 마우스로 조종합니다.",
      "Um joystick voa melhor: ajuste eixos, botoes e zonas mortas na tela do joystick. Sem ele, o mouse pilota o "
      "aviao."),
    T("Settings you make on the screens are kept when you quit and come back at the next start. The "
      "rendering screen sets how much scenery is drawn; lower it when the frame rate falls.",
      "Vos reglages sont gardes en quittant et reviennent au prochain demarrage. L'ecran d'affichage regle la "
      "quantite de paysage dessinee.",
      "Ihre Einstellungen bleiben beim Beenden erhalten. Die Darstellungsseite legt fest, wie viel Landschaft "
      "gezeichnet wird; weniger bei niedriger Bildrate.",
      "Le impostazioni restano all'uscita e tornano al prossimo avvio. Le opzioni grafiche dicono quanto "
      "paesaggio si disegna.",
      "Los ajustes se guardan al salir y vuelven al proximo inicio. Las opciones de graficos fijan cuanto "
      "paisaje se dibuja.",
      "설정은 끝낼 때 저장되어 다음에 다시 쓰입니다. 그래픽 설정 화면에서 풍경의 양을 정합니다.",
      "Os ajustes ficam guardados ao sair e voltam no proximo inicio. As opcoes graficas definem quanta "
      "paisagem e desenhada."),
    # flying and the views
    T("Throttle, flaps, gear and brakes have their keys on the keyboard screen, and every switch in the "
      "cockpit can be clicked. Trim the aircraft so it holds its attitude with the controls let go.",
      "Gaz, volets, train et freins ont leurs touches, et chaque interrupteur du poste se clique. Compensez "
      "l'avion pour qu'il tienne son assiette seul.",
      "Gas, Klappen, Fahrwerk und Bremsen haben ihre Tasten, und jeder Schalter im Cockpit laesst sich klicken. "
      "Trimmen Sie, bis das Flugzeug die Lage allein haelt.",
      "Manetta, flap, carrello e freni hanno i loro tasti, e ogni interruttore in cabina si clicca. Trimmate "
      "l'aereo finche tiene l'assetto da solo.",
      "Gases, flaps, tren y frenos tienen sus teclas, y cada interruptor de la cabina se puede pulsar. Compense "
      "el avion hasta que mantenga la actitud solo.",
      "스로틀, 플랩, 착륙 장치, 브레이크는 키로 움직이고 조종실 스위치는 클릭합니다. 손을 놓아도 자세가 유지되게 트림합니다.",
      "Manete, flapes, trem e freios tem suas teclas, e cada interruptor da cabine pode ser clicado. Compense o "
      "aviao ate ele manter a atitude sozinho."),
    T("The view menu and keys show the cockpit, the panel, the chase, the tower and circling views. In an "
      "outside view the arrow keys circle around the aircraft and the zoom keys move closer or away.",
      "Le menu et les touches de vue montrent le poste, le tableau, la poursuite, la tour et la vue tournante. "
      "Dehors, les fleches tournent autour de l'avion.",
      "Ansichtsmenue und -tasten zeigen Cockpit, Instrumente, Verfolger, Turm und Rundblick. Draussen kreisen "
      "die Pfeiltasten um das Flugzeug.",
      "Il menu e i tasti di vista mostrano cabina, cruscotto, inseguimento, torre e vista rotante. Fuori, le "
      "frecce girano attorno all'aereo.",
      "El menu y las teclas de vista muestran cabina, panel, persecucion, torre y vista circular. Fuera, las "
      "flechas giran alrededor del avion.",
      "보기 메뉴와 키로 조종실, 계기판, 추적, 관제탑, 선회 보기를 고릅니다. 바깥 보기에서는 화살표 키로 돕니다.",
      "O menu e as teclas de vista mostram cabine, painel, perseguicao, torre e vista circular. Fora, as setas "
      "giram em volta do aviao."),
    T("Watch the airspeed: above the never-exceed, flap or gear speed the aircraft can be damaged, and the "
      "warnings screen decides which of those limits warn you and whether a crash restarts the flight.",
      "Surveillez la vitesse: au-dela de la VNE, de la VFE ou de la VLE l'avion s'abime; l'ecran des alarmes "
      "choisit lesquelles vous previennent.",
      "Achten Sie auf die Fahrt: ueber VNE, VFE oder VLE nimmt das Flugzeug Schaden; die Warnseite waehlt, "
      "welche Grenzen warnen.",
      "Badate alla velocita: oltre VNE, VFE o VLE l'aereo si danneggia; la schermata avvisi sceglie quali "
      "limiti vi avvertono.",
      "Vigile la velocidad: sobre la VNE, la VFE o la VLE el avion se dana; la pantalla de avisos elige que "
      "limites le avisan.",
      "속도를 보십시오. VNE, 플랩 속도, 착륙 장치 속도를 넘으면 손상됩니다. 경고 화면에서 경고를 고릅니다.",
      "Observe a velocidade: acima da VNE, VFE ou VLE o aviao se danifica; a tela de avisos escolhe quais "
      "limites avisam."),
    T("Pause with the pause key at any time. The time and date screen moves the sun and the stars; at night "
      "the runway and approach lights come on by themselves.",
      "Mettez en pause a tout moment avec la touche pause. L'ecran date et heure deplace le soleil; la nuit, "
      "les feux de piste s'allument seuls.",
      "Die Pausetaste haelt jederzeit an. Die Seite Datum und Zeit bewegt Sonne und Sterne; nachts gehen die "
      "Pistenlichter von selbst an.",
      "Il tasto pausa ferma tutto quando volete. Data e ora muovono sole e stelle; di notte le luci di pista si "
      "accendono da sole.",
      "La tecla de pausa detiene todo cuando quiera. Fecha y hora mueven el sol y las estrellas; de noche las "
      "luces de pista se encienden solas.",
      "일시 정지 키로 언제든 멈춥니다. 날짜와 시간 화면은 해와 별을 옮기고, 밤에는 활주로 등이 켜집니다.",
      "A tecla de pausa para tudo quando quiser. Data e hora movem o sol e as estrelas; a noite as luzes da "
      "pista acendem sozinhas."),
    # radios, autopilot and ATC
    T("Tune the NAV, COM and ADF radios by clicking the upper or lower half of each digit. The standby "
      "frequency swaps with the active one on its button.",
      "Reglez les radios NAV, COM et ADF en cliquant le haut ou le bas de chaque chiffre. La frequence d'attente "
      "s'echange avec l'active.",
      "NAV-, COM- und ADF-Geraete stellen Sie mit Klicks oben oder unten auf jede Ziffer ein. Die Standby-Frequenz "
      "tauscht per Knopf.",
      "Le radio NAV, COM e ADF si regolano cliccando sopra o sotto ogni cifra. La frequenza di riserva si scambia "
      "col suo pulsante.",
      "Las radios NAV, COM y ADF se sintonizan pulsando arriba o abajo de cada cifra. La frecuencia de reserva se "
      "cambia con su boton.",
      "NAV, COM, ADF 무선은 숫자의 위나 아래를 클릭해 맞춥니다. 대기 주파수는 버튼으로 바꿉니다.",
      "Os radios NAV, COM e ADF sintonizam clicando em cima ou embaixo de cada digito. A frequencia reserva troca "
      "pelo seu botao."),
    T("The autopilot holds heading, altitude, vertical speed and airspeed, and follows a NAV radio or the "
      "GPS. Set the values on its panel first, then press the mode you want.",
      "Le pilote automatique tient cap, altitude, vitesse verticale et vitesse, et suit une radio NAV ou le GPS. "
      "Reglez les valeurs puis le mode.",
      "Der Autopilot haelt Kurs, Hoehe, Steigrate und Fahrt und folgt einem NAV-Geraet oder dem GPS. Erst Werte "
      "einstellen, dann den Modus druecken.",
      "L'autopilota tiene prua, quota, variometro e velocita, e segue una radio NAV o il GPS. Impostate i valori, "
      "poi il modo.",
      "El piloto automatico mantiene rumbo, altitud, velocidad vertical y velocidad, y sigue una radio NAV o el "
      "GPS. Fije valores y luego el modo.",
      "자동 조종은 방향, 고도, 승강률, 속도를 유지하고 NAV나 GPS를 따릅니다. 값을 먼저 정하고 모드를 누릅니다.",
      "O piloto automatico mantem proa, altitude, razao de subida e velocidade, e segue um radio NAV ou o GPS. "
      "Ajuste os valores, depois o modo."),
    T("The GPS and the FMS take a flight plan of up to 100 waypoints; plans are saved and loaded as files "
      "and flown by the autopilot in its navigation mode.",
      "Le GPS et le FMS prennent un plan de vol de 100 points au plus; les plans se sauvent en fichiers et le "
      "pilote automatique les suit.",
      "GPS und FMS nehmen einen Flugplan von bis zu 100 Punkten; Plaene werden als Dateien gespeichert und vom "
      "Autopiloten geflogen.",
      "GPS e FMS accettano un piano di volo fino a 100 punti; i piani si salvano in file e l'autopilota li vola.",
      "El GPS y el FMS aceptan un plan de vuelo de hasta 100 puntos; los planes se guardan en archivos y el "
      "piloto automatico los vuela.",
      "GPS와 FMS는 100개까지의 경로점을 받습니다. 계획은 파일로 저장하고 자동 조종이 따라 납니다.",
      "O GPS e o FMS aceitam um plano de voo de ate 100 pontos; os planos sao salvos em arquivos e voados pelo "
      "piloto automatico."),
    T("Air traffic control answers on the tuned COM frequency: file a flight plan on its screen, then use the "
      "ATC menu to ask for clearance, take-off, vectors and an approach.",
      "Le controle repond sur la frequence COM reglee: deposez un plan de vol, puis demandez clairance, decollage "
      "et approche au menu ATC.",
      "Die Flugsicherung antwortet auf der eingestellten COM-Frequenz: Flugplan aufgeben, dann im ATC-Menue "
      "Freigabe, Start und Anflug erbitten.",
      "Il controllo risponde sulla frequenza COM: depositate un piano di volo, poi chiedete autorizzazione, "
      "decollo e avvicinamento nel menu ATC.",
      "El control responde en la frecuencia COM: presente un plan de vuelo y pida autorizacion, despegue y "
      "aproximacion en el menu ATC.",
      "관제는 맞춘 COM 주파수로 답합니다. 비행 계획을 낸 뒤 ATC 메뉴로 허가, 이륙, 접근을 요청합니다.",
      "O controle responde na frequencia COM: registre um plano de voo e peca autorizacao, decolagem e "
      "aproximacao no menu ATC."),
    # the map, weather and failures
    T("The local map shows the region around you with airports, navaids and traffic. Drag to pan, zoom with "
      "its buttons, and click a place to move the aircraft there.",
      "La carte locale montre la region avec aeroports, balises et trafic. Glissez pour deplacer, zoomez aux "
      "boutons, cliquez pour placer l'avion.",
      "Die Umgebungskarte zeigt Flughaefen, Funkfeuer und Verkehr. Ziehen verschiebt, die Knoepfe zoomen, ein "
      "Klick setzt das Flugzeug dorthin.",
      "La mappa locale mostra aeroporti, radioassistenze e traffico. Trascinate per spostare, zoomate coi "
      "pulsanti, cliccate per posare l'aereo.",
      "El mapa local muestra aeropuertos, radioayudas y trafico. Arrastre para mover, acerque con sus botones y "
      "pulse para llevar el avion alli.",
      "지역 지도는 공항, 항법 시설, 교통을 보여 줍니다. 끌어서 옮기고 버튼으로 확대하며 클릭해 항공기를 옮깁니다.",
      "O mapa local mostra aeroportos, auxilios e trafego. Arraste para mover, aproxime pelos botoes e clique "
      "para levar o aviao ate la."),
    T("The weather screen sets clouds, visibility, rain, winds and turbulence, or reads the real weather from "
      "the weather server when that option is on.",
      "L'ecran meteo regle nuages, visibilite, pluie, vents et turbulence, ou lit la meteo reelle sur le serveur.",
      "Die Wetterseite stellt Wolken, Sicht, Regen, Wind und Turbulenz ein oder holt das echte Wetter vom "
      "Wetterserver.",
      "La schermata meteo imposta nubi, visibilita, pioggia, venti e turbolenza, o legge il meteo reale dal "
      "server.",
      "La pantalla del tiempo fija nubes, visibilidad, lluvia, vientos y turbulencia, o lee el tiempo real del "
      "servidor.",
      "날씨 화면은 구름, 시정, 비, 바람, 난기류를 정하거나 서버에서 실제 날씨를 읽습니다.",
      "A tela do tempo ajusta nuvens, visibilidade, chuva, ventos e turbulencia, ou le o tempo real do servidor."),
    T("On the failures screen each item fails at random, after a set time, above a speed or an altitude, or "
      "on the failure key; the repair button puts everything right again.",
      "Dans l'ecran des pannes chaque element tombe en panne au hasard, apres un temps, au-dela d'une vitesse "
      "ou sur la touche; reparer remet tout en etat.",
      "Auf der Ausfallseite faellt jedes Teil zufaellig, nach einer Zeit, ueber einer Fahrt oder Hoehe oder per "
      "Taste aus; Reparieren macht alles heil.",
      "Nei guasti ogni elemento si guasta a caso, dopo un tempo, oltre una velocita o quota, o col tasto; "
      "ripara tutto rimette a posto.",
      "En averias cada elemento falla al azar, tras un tiempo, sobre una velocidad o altitud, o con la tecla; "
      "reparar todo lo arregla.",
      "고장 화면에서 항목마다 무작위, 정한 시간, 속도나 고도 초과, 고장 키로 고장 납니다. 수리 버튼은 모두 고칩니다.",
      "Nas falhas cada item falha ao acaso, apos um tempo, acima de uma velocidade ou altitude, ou pela tecla; "
      "reparar conserta tudo."),
    T("The 3-D flight path screen shows the whole region with the path you have flown; the arrow keys turn it "
      "and the zoom keys bring it closer.",
      "L'ecran de trajectoire 3-D montre toute la region et votre trajet; les fleches la tournent et le zoom la "
      "rapproche.",
      "Die 3-D-Flugbahn zeigt die ganze Region mit Ihrem Weg; die Pfeiltasten drehen sie, die Zoomtasten holen "
      "sie naeher.",
      "La traiettoria 3-D mostra tutta la regione col percorso volato; le frecce la ruotano e lo zoom la "
      "avvicina.",
      "La trayectoria 3-D muestra toda la region con su recorrido; las flechas la giran y el zoom la acerca.",
      "3-D 비행 경로 화면은 지역 전체와 날아온 길을 보여 줍니다. 화살표로 돌리고 확대 키로 다가갑니다.",
      "A trajetoria 3-D mostra toda a regiao com o percurso voado; as setas a giram e o zoom a aproxima."),
    # files, replay and the instructor station
    T("Situations save the whole flight and bring it back later. Saved movies replay a flight with every "
      "view; the replay keys play it forward, backward, slow or fast.",
      "Les situations sauvent tout le vol pour plus tard. Les films rejouent un vol dans toutes les vues, en "
      "avant, en arriere, lent ou rapide.",
      "Situationen speichern den ganzen Flug fuer spaeter. Filme spielen einen Flug in jeder Ansicht ab, vor, "
      "zurueck, langsam oder schnell.",
      "Le situazioni salvano tutto il volo per dopo. I filmati rivedono un volo in ogni vista, avanti, indietro, "
      "lenti o veloci.",
      "Las situaciones guardan todo el vuelo para despues. Las peliculas repiten un vuelo en cualquier vista, "
      "adelante, atras, lento o rapido.",
      "상황 파일은 비행 전체를 저장합니다. 동영상은 어느 보기에서나 앞뒤로, 느리게 빠르게 다시 봅니다.",
      "As situacoes salvam todo o voo para depois. Os filmes repetem um voo em qualquer vista, para frente, para "
      "tras, lento ou rapido."),
    T("The flight data recorder reads recorded flights from files into the replay, and the logbook keeps "
      "every flight with its time, landings and airports.",
      "L'enregistreur de vol lit des vols enregistres vers la relecture, et le carnet garde chaque vol avec son "
      "temps et ses aeroports.",
      "Der Flugschreiber liest aufgezeichnete Fluege in die Wiedergabe, und das Flugbuch haelt jeden Flug mit "
      "Zeit, Landungen und Flughaefen.",
      "Il registratore di volo carica voli registrati nel replay, e il libretto tiene ogni volo con tempi, "
      "atterraggi e aeroporti.",
      "El registrador de vuelo carga vuelos grabados en la repeticion, y el libro guarda cada vuelo con su "
      "tiempo, aterrizajes y aeropuertos.",
      "비행 기록기는 기록된 비행을 다시 보기로 읽고, 비행 일지는 비행마다 시간과 착륙과 공항을 남깁니다.",
      "O gravador de voo carrega voos gravados na repeticao, e a caderneta guarda cada voo com tempo, pousos e "
      "aeroportos."),
    T("Data output sends any of the data sets to a file, the screen, a graph or another computer over the "
      "network, several times a second.",
      "La sortie de donnees envoie les jeux de donnees vers un fichier, l'ecran, un graphe ou un autre "
      "ordinateur du reseau.",
      "Die Datenausgabe schickt Datensaetze in eine Datei, auf den Schirm, in eine Grafik oder an einen anderen "
      "Rechner im Netz.",
      "L'uscita dati manda i gruppi di dati a un file, allo schermo, a un grafico o a un altro computer in rete.",
      "La salida de datos envia los grupos de datos a un archivo, a la pantalla, a una grafica o a otro equipo "
      "de la red.",
      "데이터 출력은 데이터 묶음을 파일, 화면, 그래프, 네트워크의 다른 컴퓨터로 보냅니다.",
      "A saida de dados envia os grupos de dados a um arquivo, a tela, a um grafico ou a outro computador da "
      "rede."),
    T("An instructor on a second computer can watch the flight, move the aircraft, set the weather and fail "
      "equipment; connect the two on the data input and output screen.",
      "Un instructeur sur un second ordinateur peut suivre le vol, deplacer l'avion, regler la meteo et "
      "declencher des pannes.",
      "Ein Fluglehrer am zweiten Rechner kann den Flug sehen, das Flugzeug versetzen, das Wetter setzen und "
      "Ausfaelle ausloesen.",
      "Un istruttore su un secondo computer vede il volo, sposta l'aereo, imposta il meteo e provoca guasti.",
      "Un instructor en un segundo equipo puede ver el vuelo, mover el avion, fijar el tiempo y provocar averias.",
      "두 번째 컴퓨터의 교관은 비행을 보고 항공기를 옮기고 날씨와 고장을 정할 수 있습니다.",
      "Um instrutor num segundo computador pode ver o voo, mover o aviao, ajustar o tempo e provocar falhas."),
]
assert len(INSTRUCTIONS) == 20
SCREEN_TEXT.update({901 + k: t for k, t in enumerate(INSTRUCTIONS)})
